#pragma once

#include "engine/core/component.h"
#include "engine/data/field_codec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {
// How an operation argument is held between binding and call: pointers are held as references that
// know when their object is gone.
template <class A> struct ArgSlot {
    using Stored = std::decay_t<A>;
    static const Stored& get(const Stored& s) { return s; }
};
template <class T> struct ArgSlot<T*> {
    using Stored = Ref<T>;
    static T* get(const Stored& s) { return s.get(); }
};
} // namespace detail

// Every component type and record the scene data may name, with its fields and operations. Filled
// explicitly, type by type; the scene loader is the only reader.
class Registry {
  public:
    struct Field {
        std::string name;
        std::function<bool(void* object, const Json& value, LoadContext& ctx)> read;
    };
    struct Operation {
        std::string name;
        std::function<std::function<void()>(Ref<Component> target, const Json* arg, LoadContext& ctx)> bind;
    };
    struct Type {
        std::string name;
        std::type_index id = typeid(void);
        std::function<std::shared_ptr<Component>()> make;
        std::vector<Field> fields;
        std::vector<Operation> operations;
        const Field* findField(std::string_view n) const;
        const Operation* findOperation(std::string_view n) const;
    };
    struct Record {
        std::string name;
        std::vector<Field> fields;
    };

    template <class T> class TypeBuilder {
      public:
        TypeBuilder(Type& t) : type_(t) {}
        template <class F, class C> TypeBuilder& field(std::string name, F C::*member) {
            type_.fields.push_back({std::move(name), [member](void* o, const Json& j, LoadContext& ctx) {
                                        return readValue(
                                            j, static_cast<T*>(static_cast<Component*>(o))->*member, ctx);
                                    }});
            return *this;
        }
        template <class C, class... A> TypeBuilder& op(std::string name, void (C::*fn)(A...)) {
            static_assert(sizeof...(A) <= 1, "operations take at most one argument");
            type_.operations.push_back(
                {std::move(name),
                 [fn](Ref<Component> target, const Json* arg, LoadContext& ctx) -> std::function<void()> {
                     auto args = std::make_shared<std::tuple<typename detail::ArgSlot<A>::Stored...>>();
                     if constexpr (sizeof...(A) == 1) {
                         if (!arg) {
                             ctx.error("operation needs an argument");
                             return {};
                         }
                         if (!readValue(*arg, std::get<0>(*args), ctx)) return {};
                     }
                     return [target, fn, args] {
                         auto* c = dynamic_cast<T*>(target.get());
                         if (!c) return;
                         std::apply([&](auto&... a) { (c->*fn)(detail::ArgSlot<A>::get(a)...); }, *args);
                     };
                 }});
            return *this;
        }
        // Takes over the fields and operations of an already registered base type.
        TypeBuilder& inherits(const Type& base) {
            type_.fields.insert(type_.fields.begin(), base.fields.begin(), base.fields.end());
            type_.operations.insert(type_.operations.begin(), base.operations.begin(), base.operations.end());
            return *this;
        }

      private:
        Type& type_;
    };

    template <class T> class RecordBuilder {
      public:
        RecordBuilder(Record& r) : record_(r) {}
        template <class F, class C> RecordBuilder& field(std::string name, F C::*member) {
            record_.fields.push_back({std::move(name), [member](void* o, const Json& j, LoadContext& ctx) {
                                          return readValue(j, static_cast<T*>(o)->*member, ctx);
                                      }});
            return *this;
        }

      private:
        Record& record_;
    };

    template <class T> TypeBuilder<T> type(std::string name) {
        auto t = std::make_unique<Type>();
        t->name = name;
        t->id = typeid(T);
        t->make = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        Type& ref = *t;
        types_[name] = std::move(t);
        return TypeBuilder<T>(ref);
    }

    template <class T> RecordBuilder<T> record(std::string name) {
        auto r = std::make_unique<Record>();
        r->name = std::move(name);
        Record& ref = *r;
        records_[std::type_index(typeid(T))] = std::move(r);
        return RecordBuilder<T>(ref);
    }

    const Type* findType(std::string_view name) const;
    const Type* findType(std::type_index id) const;
    const Record* findRecord(std::type_index id) const;
    std::vector<std::string> typeNames() const;

  private:
    std::map<std::string, std::unique_ptr<Type>, std::less<>> types_;
    std::map<std::type_index, std::unique_ptr<Record>> records_;
};

} // namespace engine

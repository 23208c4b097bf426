#pragma once

#include "engine/core/component.h"
#include "engine/core/pool.h"
#include "engine/data/field_codec.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Registry;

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

// How content writes a value of this C++ type, in the words of the component reference. Asked once
// the registry is complete, so references and records can name the registered type they point at.
template <class T> std::string valueKind(const Registry& registry);

// Every component type and record the scene data may name, with its fields and operations. Filled
// explicitly, type by type, by each module's registration; the scene loader reads it, and the component
// reference in docs/ is written from it.
class Registry {
  public:
    using KindText = std::function<std::string(const Registry&)>;
    struct Field {
        std::string name;
        std::function<bool(void* object, const Json& value, LoadContext& ctx)> read;
        KindText kind;
    };
    struct Operation {
        std::string name;
        std::function<std::function<void()>(Ref<Component> target, const Json* arg, LoadContext& ctx)> bind;
        KindText argument; // empty: the operation takes no argument
    };
    struct Type {
        std::string name;
        std::type_index id = typeid(void);
        // The type whose fields and operations this one inherits, or null.
        const Type* base = nullptr;
        // Empty for a base that content cannot place itself, only through the types built on it.
        // Makes one in the given pool (the world's).
        std::function<std::shared_ptr<Component>(const Pool&)> make;
        // Its own; the base's come after them in a search.
        std::vector<Field> fields;
        std::vector<Operation> operations;
        // Own first, then up the chain of bases.
        const Field* findField(std::string_view n) const;
        const Operation* findOperation(std::string_view n) const;
    };
    struct Record {
        std::string name;
        std::vector<Field> fields;
    };

    template <class T> class TypeBuilder {
      public:
        TypeBuilder(Registry& registry, Type& t) : registry_(registry), type_(t) {}
        template <class F, class C> TypeBuilder& field(std::string name, F C::*member) {
            static_assert(std::is_base_of_v<C, T>, "a field of another type");
            type_.fields.push_back({std::move(name),
                                    [member](void* o, const Json& j, LoadContext& ctx) {
                                        return readValue(
                                            j, static_cast<T*>(static_cast<Component*>(o))->*member, ctx);
                                    },
                                    &valueKind<F>});
            return *this;
        }
        template <class C, class... A> TypeBuilder& op(std::string name, void (C::*fn)(A...)) {
            static_assert(sizeof...(A) <= 1, "operations take at most one argument");
            KindText argument;
            if constexpr (sizeof...(A) == 1) argument = &valueKind<typename detail::ArgSlot<A...>::Stored>;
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
                 },
                 std::move(argument)});
            return *this;
        }
        // Inherits the fields and operations of B, registered before this type.
        template <class B> TypeBuilder& inherits() {
            static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "a base must be a C++ base");
            type_.base = registry_.findType(std::type_index(typeid(B)));
            if (!type_.base) registry_.reportMissingBase(type_.name);
            return *this;
        }

      private:
        Registry& registry_;
        Type& type_;
    };

    template <class T> class RecordBuilder {
      public:
        RecordBuilder(Record& r) : record_(r) {}
        template <class F, class C> RecordBuilder& field(std::string name, F C::*member) {
            record_.fields.push_back({std::move(name),
                                      [member](void* o, const Json& j, LoadContext& ctx) {
                                          return readValue(j, static_cast<T*>(o)->*member, ctx);
                                      },
                                      &valueKind<F>});
            return *this;
        }

      private:
        Record& record_;
    };

    // A type content can place.
    template <class T> TypeBuilder<T> type(std::string name) {
        Type& t = add(std::move(name), typeid(T));
        t.make = [](const Pool& pool) {
            return std::static_pointer_cast<Component>(std::allocate_shared<T>(PoolAllocator<T>(pool)));
        };
        return TypeBuilder<T>(*this, t);
    }

    // A type that only lends its fields and operations to the types built on it.
    template <class T> TypeBuilder<T> base(std::string name) {
        return TypeBuilder<T>(*this, add(std::move(name), typeid(T)));
    }

    template <class T> RecordBuilder<T> record(std::string name) {
        auto r = std::make_unique<Record>();
        r->name = std::move(name);
        Record& ref = *r;
        records_[std::type_index(typeid(T))] = std::move(r);
        return RecordBuilder<T>(ref);
    }

    // Names the kind of asset fields of type std::shared_ptr<T> hold, for the component reference.
    template <class T> void asset(std::string kindName) {
        assets_[std::type_index(typeid(T))] = std::move(kindName);
    }
    // "asset" for a kind no module named.
    std::string assetKind(std::type_index id) const;

    const Type* findType(std::string_view name) const;
    const Type* findType(std::type_index id) const;
    const Record* findRecord(std::type_index id) const;
    // Every type, and every record, by name.
    std::vector<const Type*> types() const;
    std::vector<const Record*> records() const;

  private:
    Type& add(std::string name, std::type_index id);
    void reportMissingBase(const std::string& typeName) const;

    std::map<std::string, std::unique_ptr<Type>, std::less<>> types_;
    std::map<std::type_index, std::unique_ptr<Record>> records_;
    std::map<std::type_index, std::string> assets_;
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsPair : std::false_type {};
template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<std::shared_ptr<T>> : std::true_type { using Target = T; };
template <class T>
concept HasKindName = requires(const T* p) {
    { kindName(p) } -> std::convertible_to<std::string>;
};
} // namespace detail

template <class T> std::string valueKind(const Registry& registry) {
    if constexpr (std::is_same_v<T, bool>)
        return "true or false";
    else if constexpr (std::is_same_v<T, int>)
        return "whole number";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "text";
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        return "text or null";
    else if constexpr (std::is_same_v<T, Vec2>)
        return "[x, y]";
    else if constexpr (std::is_same_v<T, Vec3>)
        return "[x, y, z]";
    else if constexpr (std::is_same_v<T, Vec4>)
        return "[r, g, b, a] or \"#rrggbbaa\"";
    else if constexpr (std::is_same_v<T, Quat>)
        return "[x, y, z] in degrees";
    else if constexpr (std::is_same_v<T, EventHook>)
        return "list of {\"target\", \"component\", \"op\", \"arg\"}";
    else if constexpr (std::is_same_v<T, Ref<Object>>)
        return "object path";
    else if constexpr (detail::IsRef<T>::value) {
        const Registry::Type* target =
            registry.findType(std::type_index(typeid(typename detail::IsRef<T>::Target)));
        return "path of an object with " + (target ? target->name : std::string("a component"));
    } else if constexpr (detail::IsAsset<T>::value)
        return registry.assetKind(std::type_index(typeid(typename detail::IsAsset<T>::Target))) + " id";
    else if constexpr (detail::IsVector<T>::value)
        return "list of " + valueKind<typename T::value_type>(registry);
    else if constexpr (detail::IsPair<T>::value)
        return "[" + valueKind<typename T::first_type>(registry) + ", " +
               valueKind<typename T::second_type>(registry) + "]";
    else if constexpr (detail::HasKindName<T>)
        return kindName(static_cast<const T*>(nullptr));
    else if constexpr (std::is_class_v<T>) {
        const Registry::Record* record = registry.findRecord(std::type_index(typeid(T)));
        return record ? record->name : "record";
    } else
        return "value";
}

} // namespace engine

/*
 * Turns each message into one printable line, stamps it with the last stored time and hands it, on
 * the writing thread, to the registered sinks in the order they were added. The sinks sit in one
 * registry behind a mutex; the time is a separate atomic. A LogCapture registers such a sink: its
 * callback and the capture share one list, and its queries work on copies of that list.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine {
namespace {

// Ids only count up from 1, so removing a sink does not free its id for another.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::atomic<double> g_realTime{0.0};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at text[i] (2 to 4 bytes), or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they keep length 0, as do stray
    // continuation bytes and 0xF5 upwards.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing past U+10FFFF
    }
    // The size test stands before the reads of the second byte: for the two-byte text E2 82, 0 + 3
    // > 2 returns 0 without reading past the end.
    if (length == 0 || i + length > text.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!continuation(at(i + k))) return 0;
    return length;
}

void appendPrintable(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte);
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            // Steps one byte, not a guessed length, so a valid character after a broken one
            // survives: E2 82 41 gives two U+FFFD and then A.
            ++i;
            continue;
        }
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, and both bytes become one '?'. A nonzero
        // length has already proved that byte i + 1 exists.
        const bool c1 = byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        out += c1 ? std::string_view("?") : text.substr(i, length);
        i += length;
    }
}

} // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendPrintable(out, text);
    return out;
}

std::string_view toString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    // Each thread keeps its line, so a line written every frame allocates nothing once its text fits.
    thread_local LogLine line;
    line.realTime = g_realTime.load(std::memory_order_relaxed);
    line.level = level;
    line.text.clear();
    appendPrintable(line.text, text);
    auto& r = registry();
    // Sinks run under the lock so lines from several threads never interleave.
    std::lock_guard lock(r.mutex);
    // A sink must not write a line or add or remove sinks: this thread already holds the mutex,
    // which is not recursive. The line is reused by this thread's next write, so a sink that keeps
    // it must copy it.
    for (auto& [id, sink] : r.sinks)
        sink(line);
}

int Log::addSink(Sink sink) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    int id = r.nextId++;
    r.sinks.emplace_back(id, std::move(sink));
    return id;
}

// Takes the lock that write holds while calling sinks, so once this returns the sink is neither
// running nor called again.
void Log::removeSink(int id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setRealTime(double seconds) {
    g_realTime.store(seconds, std::memory_order_relaxed);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    sinkId_ = Log::addSink([state = state_](const LogLine& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& line : lines())
        out.push_back(line.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::containsPrefix(std::string_view prefix) const {
    auto all = texts();
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.starts_with(prefix); });
}

// Compares with the stored, printable text: a search for "a\nb" finds nothing, because that line
// was kept as "a?b".
int LogCapture::count(std::string_view text) const {
    auto all = texts();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
}

int LogCapture::indexOf(std::string_view text, int from) const {
    auto all = texts();
    for (int i = std::max(from, 0); i < static_cast<int>(all.size()); ++i)
        if (all[i] == text) return i;
    return -1;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

} // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogLine {
    double realTime = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The text as one console line: control characters (C0, DEL, C1) become '?', so a text can neither end
// a line, cut it short (NUL) nor drive the terminal; bytes that are not UTF-8 become U+FFFD.
std::string printableText(std::string_view text);

// The console log. Every call is safe from any thread: workers (web requests, analytics, ad networks)
// write lines while the main thread plays. Every line's text is made printable (printableText) before
// any sink sees it.
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Sinks receive every line in order. Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // The real-time stamp of lines; the frame loop keeps it current.
    static void setRealTime(double seconds);
};

// Collects every line written while it lives; tests inspect what a player's console would show.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;         // a line equal to text
    bool containsPrefix(std::string_view prefix) const; // a line starting with prefix
    int count(std::string_view text) const;             // lines equal to text
    int indexOf(std::string_view text,
                int from = 0) const; // first line equal to text at or after from, -1 if none
    void clear();

  private:
    struct State;
    std::shared_ptr<State> state_;
    int sinkId_ = 0;
};

} // namespace engine

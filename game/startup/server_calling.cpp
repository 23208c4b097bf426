/*
 * Fetches the configuration document in a sequence started on the first frame, parses it, and
 * writes the values both to the shared game record and to this component's own copies before the
 * record is saved. A network failure, an unreadable document or a missing record ends the work
 * with a log line and leaves record and copies as they were. An applied document overwrites every
 * switch, but a text only when it brings a non-empty one.
 */
#include "game/startup/server_calling.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/web_client.h"
#include "game/core/save_data.h"
#include "game/startup/remote_config_override.h"

namespace crater {

void ServerCalling::onFirstFrame() {
    // The address given for the run wins whenever the system exists; JsonURL is only the fallback.
    const auto* override = world().system<RemoteConfigOverride>();
    GetData(override ? override->url() : JsonURL);
}

// The fetch belongs to the splash scene: an answer that comes after the scene has gone is dropped.
void ServerCalling::onRemove() {
    // The flag is raised just before the wait and lowered just after it, so a component that goes
    // once the answer has been taken logs nothing here.
    if (fetching_)
        engine::Log::warning("Remote configuration abandoned: its scene ended before the answer came");
}

void ServerCalling::GetData(std::string url) {
    startSequence(fetch(std::move(url)));
}

// The address is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the caller's text.
engine::Sequence ServerCalling::fetch(std::string url) {
    engine::WebOptions options;
    options.totalTimeoutMs = kTimeoutMs;
    // The same 64 KB limit that fromJson gives the parser, so both stages agree on what is too
    // large.
    options.maxBodyBytes = Data::kMaxBytes;
    auto request = engine::WebClient::get(url, options);
    // The answer is met from the frame after the one the request began in, never sooner: how quickly
    // a fast answer comes back then does not change the frame that meets it.
    const engine::Time* clock = &world().time();
    // If the request begins in frame 10 and is answered within it, the sequence still goes on in
    // frame 11 at the earliest.
    const long begun = clock->frames();
    // A named awaiter: g++ 12 destroys a capturing temporary in a co_await expression twice.
    engine::WaitFor done{[request, clock, begun] { return clock->frames() > begun && request->isDone(); }};
    fetching_ = true;
    co_await done;
    fetching_ = false;
    const engine::WebResult& result = request->result();
    if (result.networkError) {
        engine::Log::info("URL is not Valid");
        co_return;
    }
    std::string error;
    std::optional<Data> data = Data::fromJson(result.body, error);
    if (!data) {
        engine::Log::error("Remote configuration could not be read: " + error);
        co_return;
    }
    apply(*data);
}

void ServerCalling::apply(const Data& data) {
    // Checked before either table runs, since both write through GData without a test of their
    // own.
    if (!GData) {
        engine::Log::error("ServerCalling has no game record: the remote configuration is not applied");
        return;
    }
    // Both tables are applied before the keeper is called, so that it meets the finished record.
    // Without a keeper the new values still stand in the record.
    applySwitches(data);
    applyTexts(data);
    if (SaveData* keeper = SaveData::Instance.get())
        keeper->SaveDataLocally();
    else
        engine::Log::warning("Remote configuration applied but not saved: no saved-game keeper");
}

void ServerCalling::applySwitches(const Data& data) {
    // Each row ties one document field to its two destinations through member pointers, so a new
    // switch needs only a row here once its fields exist.
    struct Switch {
        const char* name; // null: set without a line
        const std::string Data::*value;
        bool GameData::*record;
        bool ServerCalling::*copy;
    };
    static const Switch kSwitches[] = {
        {"BannerAd", &Data::BannerAd, &GameData::BannerAd, &ServerCalling::BannerAd},
        {"AppOpenAd", &Data::AppOpenAd, &GameData::AppOpenAd, &ServerCalling::AppOpenAd},
        {"MenuAd", &Data::MenuAd, &GameData::MenuAd, &ServerCalling::MenuAd},
        {"LevelAd", &Data::LevelAd, &GameData::LevelAd, &ServerCalling::LevelAd},
        {"CompAd", &Data::CompAd, &GameData::CompAd, &ServerCalling::CompAd},
        {nullptr, &Data::RestartAd, &GameData::RestartAd, &ServerCalling::RestartAd},
        {"FailAd", &Data::FailAd, &GameData::FailAd, &ServerCalling::FailAd},
        {"HomeAd", &Data::HomeAd, &GameData::HomeAd, &ServerCalling::HomeAd},
        {"PauseAd", &Data::PauseAd, &GameData::PauseAd, &ServerCalling::PauseAd},
    };
    for (const auto& s : kSwitches) {
        // The comparison is exact: "true" turns a switch on, while "True", "1" and the empty text
        // of an absent key turn it off. A document that leaves a switch out therefore clears one
        // that was on.
        bool on = data.*s.value == "true";
        (*GData).*s.record = on;
        this->*s.copy = on;
        // Both destinations are already written at this point, so a row without a name is applied
        // like the others and only its log line is left out.
        if (!s.name) continue;
        if (on)
            engine::Log::info(std::string(s.name) + " is True");
        else
            engine::Log::error(std::string(s.name) + " is False");
    }
}

void ServerCalling::applyTexts(const Data& data) {
    // Rows work as in the switch table, except that the record's side is an optional, which stays
    // unset until a non-empty text arrives.
    struct Text {
        const char* emptyLine; // null: an empty value is skipped without a line
        const std::string Data::*value;
        std::optional<std::string> GameData::*record;
        std::string ServerCalling::*copy;
    };
    static const Text kTexts[] = {
        {"APP ID is Empty", &Data::AppID, &GameData::AppID, &ServerCalling::AppID},
        {nullptr, &Data::AppOpen, &GameData::AppOpen, &ServerCalling::AppOpen},
        {"Banner is Empty", &Data::Banner, &GameData::Banner, &ServerCalling::Banner},
        {"BigBan is Empty", &Data::BigBan, &GameData::BigBan, &ServerCalling::BigBan},
        {"Inter1 is Empty", &Data::Inter1, &GameData::Inter1, &ServerCalling::Inter1},
        {"Inter2 is Empty", &Data::Inter2, &GameData::Inter2, &ServerCalling::Inter2},
        {"Inter3 is Empty", &Data::Inter3, &GameData::Inter3, &ServerCalling::Inter3},
        {"Reward is Empty", &Data::Reward, &GameData::Reward, &ServerCalling::Reward},
        {nullptr, &Data::SecondaryID, &GameData::SecondaryID, &ServerCalling::SecondaryID},
        {"RateUs is Empty", &Data::RateUs, &GameData::RateUs, &ServerCalling::RateUs},
        {"MoreGames is Empty", &Data::MoreGames, &GameData::MoreGames, &ServerCalling::MoreGames},
    };
    for (const auto& t : kTexts) {
        const std::string& value = data.*t.value;
        // An empty or absent text leaves both destinations alone: a record whose Banner holds "a"
        // keeps "a" when the new document has no Banner. A text, unlike a switch, thus cannot be
        // cleared by the document.
        if (!value.empty()) {
            (*GData).*t.record = value;
            this->*t.copy = value;
            engine::Log::info(value);
        } else if (t.emptyLine) {
            engine::Log::error(t.emptyLine);
        }
    }
}

} // namespace crater

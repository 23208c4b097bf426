/*
 * Makes the startup record and components known to the registry by name. The name strings are what
 * scene data is matched against, so renaming one here means changing the data that uses it, while
 * a renamed C++ member only needs its pointer updated.
 */
#include "game/startup/startup_types.h"

#include "engine/data/registry.h"
#include "game/startup/analytics_starter.h"
#include "game/startup/att_acess.h"
#include "game/startup/server_calling.h"

namespace crater {

void registerStartupTypes(engine::Registry& registry) {
    // Registered as a record, not a component. Its names equal the keys that Data::fromJson reads,
    // but the two lists are separate: a new field needs an entry in both.
    registry.record<Data>("Data")
        .field("Name", &Data::Name)
        .field("MenuAd", &Data::MenuAd)
        .field("LevelAd", &Data::LevelAd)
        .field("CompAd", &Data::CompAd)
        .field("FailAd", &Data::FailAd)
        .field("HomeAd", &Data::HomeAd)
        .field("PauseAd", &Data::PauseAd)
        .field("RestartAd", &Data::RestartAd)
        .field("BannerAd", &Data::BannerAd)
        .field("AppOpenAd", &Data::AppOpenAd)
        .field("AppID", &Data::AppID)
        .field("AppOpen", &Data::AppOpen)
        .field("Banner", &Data::Banner)
        .field("BigBan", &Data::BigBan)
        .field("Inter1", &Data::Inter1)
        .field("Inter2", &Data::Inter2)
        .field("Inter3", &Data::Inter3)
        .field("Reward", &Data::Reward)
        .field("SecondaryID", &Data::SecondaryID)
        .field("RateUs", &Data::RateUs)
        .field("MoreGames", &Data::MoreGames);
    // The switches and texts registered here are also what an applied document writes to, so
    // values set by scene data stand only until then. JsonURL and GData are inputs: without GData
    // a fetched document is not applied. GetData called by name uses the address it is given and
    // does not consult RemoteConfigOverride, which only the first-frame hook does.
    registry.type<ServerCalling>("ServerCalling")
        .field("MenuAd", &ServerCalling::MenuAd)
        .field("LevelAd", &ServerCalling::LevelAd)
        .field("CompAd", &ServerCalling::CompAd)
        .field("FailAd", &ServerCalling::FailAd)
        .field("HomeAd", &ServerCalling::HomeAd)
        .field("PauseAd", &ServerCalling::PauseAd)
        .field("RestartAd", &ServerCalling::RestartAd)
        .field("BannerAd", &ServerCalling::BannerAd)
        .field("AppOpenAd", &ServerCalling::AppOpenAd)
        .field("AppID", &ServerCalling::AppID)
        .field("AppOpen", &ServerCalling::AppOpen)
        .field("Banner", &ServerCalling::Banner)
        .field("BigBan", &ServerCalling::BigBan)
        .field("Inter1", &ServerCalling::Inter1)
        .field("Inter2", &ServerCalling::Inter2)
        .field("Inter3", &ServerCalling::Inter3)
        .field("Reward", &ServerCalling::Reward)
        .field("SecondaryID", &ServerCalling::SecondaryID)
        .field("RateUs", &ServerCalling::RateUs)
        .field("MoreGames", &ServerCalling::MoreGames)
        .field("JsonURL", &ServerCalling::JsonURL)
        .field("GData", &ServerCalling::GData)
        .op("GetData", &ServerCalling::GetData);
    registry.type<AnalyticsStarter>("AnalyticsStarter");
    // Has no behaviour of its own; the entry lets scene data name it.
    registry.type<ATTAcess>("ATTAcess");
}

} // namespace crater

/*
 * Makes the menu components known to the engine's registry, binding string names to member
 * pointers for their fields and operations. A single public function runs three private helpers,
 * grouped by main menu, panel controllers and links. The strings are separate from the C++
 * identifiers, so renaming a member does not rename its key; whatever refers to a key by name
 * depends on its exact spelling, odd spellings included.
 */
#include "game/menus/menus_types.h"

#include "engine/data/registry.h"
#include "game/menus/about_panel_handler.h"
#include "game/menus/change_name_handler.h"
#include "game/menus/company_info.h"
#include "game/menus/cross_pro_handler.h"
#include "game/menus/eixt_manager.h"
#include "game/menus/info_pannel_handler.h"
#include "game/menus/main_menu_handler.h"
#include "game/menus/setting_panel_handler.h"
#include "game/menus/tutorial_pannel_handler.h"

namespace crater {

namespace {

// Field names expose the references and sprites that MainMenuHandler's handlers read, and op names
// expose the handlers themselves. The current switch states are private and not listed, so they
// start from their defaults of true. The reveal and hide sequences are not listed either, so they
// cannot be started through these names.
void registerMainMenu(engine::Registry& r) {
    using M = MainMenuHandler;
    // RateUs and MoreApp can be set here, but onFirstFrame overwrites both when Gdata is set;
    // PrivacyPolicyLink keeps the value given to it.
    r.type<M>("MainMenuHandler")
        .field("RateUs", &M::RateUs)
        .field("MoreApp", &M::MoreApp)
        .field("LeaderboardButton", &M::LeaderboardButton)
        .field("SettingButton", &M::SettingButton)
        .field("Socialmediabutton", &M::Socialmediabutton)
        .field("NameText", &M::NameText)
        .field("InfoPannel", &M::InfoPannel)
        .field("TutorialPannel", &M::TutorialPannel)
        .field("ChangeNamePannel", &M::ChangeNamePannel)
        .field("LeaderBoardPannel", &M::LeaderBoardPannel)
        .field("SettingPannel", &M::SettingPannel)
        .field("sharePannel", &M::sharePannel)
        .field("PrivacyPolicyLink", &M::PrivacyPolicyLink)
        .field("Gdata", &M::Gdata)
        .field("EffectsButton", &M::EffectsButton)
        .field("MusicButton", &M::MusicButton)
        .field("EffectButtonEnable", &M::EffectButtonEnable)
        .field("EffectButtonDisable", &M::EffectButtonDisable)
        .field("MusicButtonEnable", &M::MusicButtonEnable)
        .field("MusicButtonDisable", &M::MusicButtonDisable)
        .field("VibrationButton", &M::VibrationButton)
        .field("VibrationEnableButton", &M::VibrationEnableButton)
        .field("VibrationDisableButton", &M::VibrationDisableButton)
        .op("PlayButtonClick", &M::PlayButtonClick)
        .op("SettingsButtonClick", &M::SettingsButtonClick)
        .op("SettingBackButtn", &M::SettingBackButtn)
        .op("ShareButtonClick", &M::ShareButtonClick)
        .op("shareBackButton", &M::shareBackButton)
        .op("InfoButtonClick", &M::InfoButtonClick)
        .op("TutorialButtonClick", &M::TutorialButtonClick)
        .op("ChangeNameButtonClick", &M::ChangeNameButtonClick)
        .op("LeaderBoardButtonClick", &M::LeaderBoardButtonClick)
        .op("RateUsButtonClick", &M::RateUsButtonClick)
        .op("MoreGamesButtonClick", &M::MoreGamesButtonClick)
        .op("PrivacyPolicyButtonClick", &M::PrivacyPolicyButtonClick)
        .op("EffectsEnable", &M::EffectsEnable)
        .op("MusicEnable", &M::MusicEnable)
        .op("VibrationEnable", &M::VibrationEnable)
        .op("SoundOnOffButtonClick", &M::SoundOnOffButtonClick)
        .op("MusicOnOffButtonClick", &M::MusicOnOffButtonClick)
        .op("OnLeaderboardReadyToShow", &M::OnLeaderboardReadyToShow)
        .op("UpdatePlayerName", &M::UpdatePlayerName);
}

// Each controller gets its own chain, so equal names on different types do not mix: BackButton
// below belongs once to the settings panel and once to the about panel.
void registerPanels(engine::Registry& r) {
    // The four fields are the targets of the scale chain in SettingPanelHandler. One left unset
    // only drops its own step. The main menu is not among them because the close step finds it
    // through MainMenuHandler::Instance.
    r.type<SettingPanelHandler>("SettingPanelHandler")
        .field("Sound", &SettingPanelHandler::Sound)
        .field("Music", &SettingPanelHandler::Music)
        .field("Vibration", &SettingPanelHandler::Vibration)
        .field("BackButton", &SettingPanelHandler::BackButton)
        .op("OpenSettingPanel", &SettingPanelHandler::OpenSettingPanel)
        .op("CloseSettingPanel", &SettingPanelHandler::CloseSettingPanel);
    // Besides being an op, OpenAboutPanel is called directly by the main menu once the share panel
    // has popped in, so the component must sit on the object that sharePannel refers to.
    r.type<AboutPanelHandler>("AboutPanelHandler")
        .field("Logo", &AboutPanelHandler::Logo)
        .field("BackButton", &AboutPanelHandler::BackButton)
        .op("OpenAboutPanel", &AboutPanelHandler::OpenAboutPanel)
        .op("CloseAboutButton", &AboutPanelHandler::CloseAboutButton);
    // InfoPannelOpening is likewise called from the main menu's pop-in callback, on the component
    // found on its InfoPannel object.
    r.type<InfoPannelHandler>("InfoPannelHandler")
        .field("SharePanel", &InfoPannelHandler::SharePanel)
        .field("FaceBookBtn", &InfoPannelHandler::FaceBookBtn)
        .field("TwitterBtn", &InfoPannelHandler::TwitterBtn)
        .field("YoutubeBtn", &InfoPannelHandler::YoutubeBtn)
        .field("CompanyLogo", &InfoPannelHandler::CompanyLogo)
        .field("BackBtn", &InfoPannelHandler::BackBtn)
        .op("InfoPannelOpening", &InfoPannelHandler::InfoPannelOpening)
        .op("InfoPannelClose", &InfoPannelHandler::InfoPannelClose);
    // ChangeNamePannel is also a field of MainMenuHandler. The two are separate members and have
    // to be set separately, even when they refer to the same panel.
    r.type<ChangeNameHandler>("ChangeNameHandler")
        .field("InputText", &ChangeNameHandler::InputText)
        .field("WarningText", &ChangeNameHandler::WarningText)
        .field("ChangeNamePannel", &ChangeNameHandler::ChangeNamePannel)
        .op("SetNamePannel", &ChangeNameHandler::SetNamePannel)
        .op("CloseNamePannel", &ChangeNameHandler::CloseNamePannel);
    // The type's key repeats the class name letter for letter; correcting the spelling on one side
    // only would leave the two out of step.
    r.type<EixtManager>("EixtManager")
        .field("BackGround", &EixtManager::BackGround)
        .field("ExitPanel", &EixtManager::ExitPanel)
        .field("YesBtn", &EixtManager::YesBtn)
        .field("NoBtn", &EixtManager::NoBtn)
        .op("showExitPanel", &EixtManager::showExitPanel)
        .op("hideExitPanel", &EixtManager::hideExitPanel)
        .op("ExitYesBtn", &EixtManager::ExitYesBtn)
        .op("ExitNoBtn", &EixtManager::ExitNoBtn);
    // TutorialCheck is both the starting value and the running index of the shown screen. A value
    // other than 0 makes the first step hide that screen and show the one after it. The helpers
    // showScreen and stepForward are private, so they cannot be bound here.
    r.type<TutorialPannelHandler>("TutorialPannelHandler")
        .field("TutorialPannel", &TutorialPannelHandler::TutorialPannel)
        .field("TutorialScreens", &TutorialPannelHandler::TutorialScreens)
        .field("TutorialCheck", &TutorialPannelHandler::TutorialCheck)
        .op("TutorialScreenRightBtnClick", &TutorialPannelHandler::TutorialScreenRightBtnClick)
        .op("TutorialScreenLeftBtnClick", &TutorialPannelHandler::TutorialScreenLeftBtnClick)
        .op("TutorialCloseBtnClick", &TutorialPannelHandler::TutorialCloseBtnClick);
}

// These two types are kept apart from the panels: neither is looked up by the main menu's
// handlers.
void registerLinks(engine::Registry& r) {
    // Facebook and Twitter have a page identifier next to their link, while YouTube has a link
    // only.
    r.type<CompanyInfo>("CompanyInfo")
        .field("FacebookLink", &CompanyInfo::FacebookLink)
        .field("TwitterLink", &CompanyInfo::TwitterLink)
        .field("YoutubeLink", &CompanyInfo::YoutubeLink)
        .field("FacebookPageNumber", &CompanyInfo::FacebookPageNumber)
        .field("TwitterPageId", &CompanyInfo::TwitterPageId)
        .op("LikeUsFaceBook", &CompanyInfo::LikeUsFaceBook)
        .op("LikeUsTwitter", &CompanyInfo::LikeUsTwitter)
        .op("LikeUsYoutube", &CompanyInfo::LikeUsYoutube);
    // Only fields are bound, so this type offers no operation that can be called by name.
    r.type<CrossProHandler>("CrossProHandler")
        .field("IconImage", &CrossProHandler::IconImage)
        .field("PlayButton", &CrossProHandler::PlayButton)
        .field("ADBtn", &CrossProHandler::ADBtn)
        .field("Text", &CrossProHandler::Text);
}

} // namespace

// The helpers above have internal linkage, which makes this the one way to register these types
// from outside. A new menu component needs an entry in one of them to be included.
void registerMenusTypes(engine::Registry& registry) {
    registerMainMenu(registry);
    registerPanels(registry);
    registerLinks(registry);
}

} // namespace crater

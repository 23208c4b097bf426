/*
 * Builds the interface objects that desktop ads appear as, under one canvas for full-screen ads
 * and one for banners. showOverlay assembles an ad and wires its buttons to an AdOverlay, which
 * runs by itself from then on; makeBanner assembles a strip and leaves showing it to the caller.
 * hasOverlay inspects the overlay canvas's children, so no separate flag has to be kept in step.
 */
#include "engine/ads/ad_screen.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

void fillParent(Object& o) {
    UiRect& r = o.rect();
    r.anchorFrom = {0.0f, 0.0f};
    r.anchorTo = {1.0f, 1.0f};
    r.extraSize = {0.0f, 0.0f};
    r.offset = {0.0f, 0.0f};
}

// Gives a fixed size at one point of the parent: with both anchors equal, the parent's size adds
// nothing, and origin lines up the same point of the object. The close button's anchor (1, 1) and
// offset (-24, -24) put its corner 24 units in from the top right.
void place(Object& o, Vec2 anchor, Vec2 size, Vec2 offset) {
    UiRect& r = o.rect();
    r.anchorFrom = anchor;
    r.anchorTo = anchor;
    r.origin = anchor;
    r.extraSize = size;
    r.offset = offset;
}

// y grows upwards: (0, 1) is the top left corner and (0.5, 0) the middle of the bottom edge.
Vec2 anchorOf(AdPosition position) {
    return position == AdPosition::TopLeft ? Vec2{0.0f, 1.0f} : Vec2{0.5f, 0.0f};
}

Text& addLabel(World& world, Object& parent, const char* name, const std::string& text, float size) {
    Object& o = world.createObject(name, &parent);
    fillParent(o);
    Text& t = o.addComponent<Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setAlignment(TextAlign::Center);
    // The label covers its whole parent, so it must let presses through to the button there.
    t.setBlocksPresses(false);
    return t;
}

} // namespace

// Returns the object in slot, or creates one and stores it there. A Ref reads as null once its
// object is gone, so the next call builds a fresh canvas.
Object& AdScreen::canvas(Ref<Object>& slot, const char* name, int drawOrder) {
    if (Object* existing = slot.get()) return *existing;
    Object& o = world_.createObject(name);
    world_.keepAcrossScenes(o);
    Canvas& c = o.addComponent<Canvas>();
    c.setDrawOrder(drawOrder);
    slot = o.ref();
    return o;
}

Ref<Object> AdScreen::showOverlay(const std::string& title, float countdownSeconds,
                                  AdOverlay::Callbacks callbacks) {
    Object& root = canvas(overlayCanvas_, "AdOverlayCanvas", kOverlayDrawOrder);
    Object& overlay = world_.createObject("AdOverlay", &root);
    fillParent(overlay);
    Image& shade = overlay.addComponent<Image>();
    shade.setColor({0.02f, 0.02f, 0.05f, 0.92f});
    shade.setBlocksPresses(true);

    Object& body = world_.createObject("AdContent", &overlay);
    place(body, {0.5f, 0.5f}, {720.0f, 400.0f}, {0.0f, 0.0f});
    body.addComponent<Image>().setColor({0.16f, 0.2f, 0.32f, 1.0f});
    addLabel(world_, body, "AdTitle", title, 36.0f);

    Object& close = world_.createObject("AdCloseButton", &overlay);
    place(close, {1.0f, 1.0f}, {96.0f, 96.0f}, {-24.0f, -24.0f});
    close.addComponent<Image>().setColor({0.85f, 0.85f, 0.85f, 1.0f});
    addLabel(world_, close, "AdCloseLabel", "X", 48.0f).setColor({0.1f, 0.1f, 0.1f, 1.0f});

    AdOverlay& behaviour = overlay.addComponent<AdOverlay>();
    // setup looks up "AdTitle" by name to write the countdown text, so the label has to exist by
    // now.
    behaviour.setup(title, countdownSeconds, std::move(callbacks));
    // The listeners hold a Ref, so a press that comes after the overlay has gone does nothing.
    Ref<AdOverlay> target = overlay.getComponentRef<AdOverlay>();
    close.addComponent<Button>().onPress().addListener([target] {
        if (AdOverlay* o = target.get()) o->close();
    });
    body.addComponent<Button>().onPress().addListener([target] {
        if (AdOverlay* o = target.get()) o->click();
    });
    return overlay.ref();
}

bool AdScreen::hasOverlay() const {
    Object* root = overlayCanvas_.get();
    if (!root) return false;
    for (const auto& child : root->children()) {
        const AdOverlay* overlay = child->getComponent<AdOverlay>();
        // close() sets its flag before it destroys the object, so an overlay still listed here on
        // its way out does not block an ad opened from onClose.
        if (overlay && !overlay->isClosed()) return true;
    }
    return false;
}

Ref<Object> AdScreen::makeBanner(const std::string& label, AdSize size, AdPosition position) {
    Object& root = canvas(bannerCanvas_, "AdBannerCanvas", kBannerDrawOrder);
    Object& strip = world_.createObject("AdBanner", &root);
    place(strip, anchorOf(position), {static_cast<float>(size.width), static_cast<float>(size.height)},
          {0.0f, 0.0f});
    Image& back = strip.addComponent<Image>();
    back.setColor({0.93f, 0.93f, 0.9f, 1.0f});
    back.setBlocksPresses(false);
    addLabel(world_, strip, "AdBannerLabel", label, 16.0f).setColor({0.15f, 0.15f, 0.15f, 1.0f});
    strip.setActive(false);
    return strip.ref();
}

} // namespace engine

/*
 * Decides which atmosphere and which sun are in force, from the lists that enabled components
 * keep. Enabling appends and disabling removes, so the back of the settings list is the newest,
 * and both lookups read it afresh at each call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<RenderSettings> kRenderSettings;

}  // namespace

void Atmosphere::Describe(Members& members) {
    members.Field("skyTop", skyTop);
    members.Field("skyHorizon", skyHorizon);
    members.Field("skyBottom", skyBottom);
    members.Field("cloudCover", cloudCover);
    members.Field("ambientSky", ambientSky);
    members.Field("ambientGround", ambientGround);
    members.Field("fog", fog);
    members.Field("fogFromSky", fogFromSky);
    members.Field("fogColor", fogColor);
    members.Field("fogStart", fogStart);
    members.Field("fogEnd", fogEnd);
}

void RenderSettings::Describe(Members& members) {
    atmosphere.Describe(members);
    members.Field("sun", sun);
}

const Atmosphere& RenderSettings::Current() {
    // Static because a reference is returned: it has to outlive the call when no settings are
    // enabled or the run has ended.
    static const Atmosphere defaults;
    const RenderLists::Lists* lists = RenderLists::IfAlive();
    return lists && !lists->settings.empty() ? lists->settings.back()->atmosphere : defaults;
}

Ref<Light> RenderSettings::Sun() {
    const RenderLists::Lists* lists = RenderLists::IfAlive();
    if (!lists) return nullptr;
    if (!lists->settings.empty()) {
        // A named sun that is not running is passed over for the first enabled light. Older
        // settings are not asked.
        if (Ref<Light> named = lists->settings.back()->sun; named && named->Running()) return named;
    }
    return lists->lights.empty() ? nullptr : Ref<Light>(lists->lights.front());
}

void RenderSettings::OnEnable() { RenderLists::Add(&RenderLists::Lists::settings, this); }
void RenderSettings::OnDisable() { RenderLists::Remove(&RenderLists::Lists::settings, this); }

}  // namespace dustline

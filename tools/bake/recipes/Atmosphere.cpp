/*
 * Builds the JSON objects for a scene's light, render settings and theme. Tuning values are copied
 * in beside fixed ones, and nothing is written to disk here.
 */
#include "bake/recipes/Atmosphere.h"

namespace dustline::bake {

Json SunAndSky(const Json& t) {
    const Json& sun = t["sun"];
    const Json& sky = t["sky"];
    // The sun's name here must match the name of the light object below.
    Json settings = Json::Object({{"fog", Json(true)}, {"fogFromSky", Json(true)}, {"sun", Json("Sun")}});
    // Each key of the sky is copied under its own name, so a new setting in the tuning needs no
    // change here.
    for (const std::string& key : sky.Keys()) settings.Set(key, sky[key]);
    return Json::Array(
        {Json::Object(
             {{"name", Json("Sun")},
              {"rotation", sun["rotation"]},
              {"components", Json::Object({{"Light", Json::Object({{"color", sun["color"]},
                                                                   {"intensity", sun["intensity"]},
                                                                   {"shadows", Json(true)},
                                                                   {"shadowStrength", sun["shadowStrength"]}})}})}}),
         Json::Object({{"name", Json("Atmosphere")}, {"components", Json::Object({{"RenderSettings", settings}})}})});
}

// The names are joined without a separator before `mountains`: "Snow" gives
// "items:Props/Meshes/StartMountainSnow" and "items:Props/Meshes/FinishMountainSnow".
Json EnvironmentThemeObject(const std::string& theme, const std::string& mountains) {
    const std::string props = "items:Props/Meshes/";
    return Json::Object(
        {{"name", Json("Theme")},
         {"components",
          Json::Object({{"EnvironmentTheme",
                         Json::Object({{"roadTexture", Json("items:Road/Themes/" + theme)},
                                       {"startMountain", Json(props + "StartMountain" + mountains)},
                                       {"finishMountain", Json(props + "FinishMountain" + mountains)}})}})}});
}

}  // namespace dustline::bake

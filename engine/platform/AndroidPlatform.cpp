// The Android side of DevicePlatform, built only by the Android project (android/): the app's
// internal storage, the activity's vibrator and safe-area insets (ParkourActivity.java), the
// system's URL handler for the store page, and SDL's settings for a landscape game that handles
// the back button and its own pausing.
#ifdef __ANDROID__

#include <SDL.h>
#include <jni.h>

#include "engine/core/Log.h"
#include "engine/platform/DevicePlatform.h"

namespace engine {

namespace {

// Calls a static method of the activity class that SDL started; false when anything is missing.
template <class Fn>
bool WithActivity(const char* method, const char* signature, Fn&& call) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    jclass type = env->GetObjectClass(activity);
    jmethodID id = type ? env->GetStaticMethodID(type, method, signature) : nullptr;
    bool ok = id && call(*env, type, id);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        ok = false;
    }
    if (type) env->DeleteLocalRef(type);
    env->DeleteLocalRef(activity);
    return ok;
}

class AndroidPlatform final : public DevicePlatform {
public:
    const char* Name() const override { return "android"; }

    std::string DataFolder() const override {
        const char* internal = SDL_AndroidGetInternalStoragePath();
        return internal ? std::string(internal) : std::string();
    }

    bool Vibrate(HapticImpact impact) override {
        const jint ms = impact == HapticImpact::Soft ? 20 : 40;
        const jint amplitude = impact == HapticImpact::Soft ? 80 : 160;  // of 255
        return WithActivity("vibrate", "(II)Z", [&](JNIEnv& env, jclass type, jmethodID id) {
            return env.CallStaticBooleanMethod(type, id, ms, amplitude) == JNI_TRUE;
        });
    }

    bool LaunchUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

    void BeforeWindow() override {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // back arrives as a key: the game answers it
        // The app handles its own pausing: the loop keeps polling while in the background, so the
        // background notice is seen (and the saved values written) before the system may end it.
        SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    }

    bool SafeAreaInsets(int insets[4]) const override {
        return WithActivity("safeAreaInsets", "()[I", [&](JNIEnv& env, jclass type, jmethodID id) {
            auto array = static_cast<jintArray>(env.CallStaticObjectMethod(type, id));
            if (!array || env.GetArrayLength(array) != 4) return false;
            jint values[4];
            env.GetIntArrayRegion(array, 0, 4, values);
            for (int k = 0; k < 4; ++k) insets[k] = values[k];
            env.DeleteLocalRef(array);
            return true;
        });
    }
};

}  // namespace

std::unique_ptr<DevicePlatform> MakeBuiltInPlatform() {
    return std::make_unique<AndroidPlatform>();
}

}  // namespace engine

#endif  // __ANDROID__

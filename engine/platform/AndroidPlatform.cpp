// The Android side of DevicePlatform, built only by the Android project (android/): the app's
// internal storage, the activity's vibrator and safe-area insets (ParkourActivity.java), the
// system's URL handler for the store page, and SDL's settings for a landscape game that handles
// the back button and its own pausing.
#ifdef __ANDROID__

#include <SDL.h>
#include <jni.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// A whole file from the package's assets (SDL reads relative paths from there); empty if none.
std::string ReadPackaged(const std::string& path) {
    std::string out;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return out;
    char buffer[16384];
    for (size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) out.append(buffer, n);
    SDL_RWclose(rw);
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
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

    // The package's assets/ holds the resource tree and assets.list (one relative path a line,
    // made by the build). The engine reads plain files, so the tree is unpacked once per build
    // of the app into internal storage: a list that differs from the unpacked one unpacks again.
    std::string PackagedAssets() override {
        const std::string list = ReadPackaged("assets.list");
        const char* internal = SDL_AndroidGetInternalStoragePath();
        if (list.empty() || !internal) {
            Log::Error("android: the package holds no assets.list; cannot unpack the assets");
            return {};
        }
        const std::string root = std::string(internal) + "/assets";
        const std::string stamp = root + "/.unpacked.list";
        if (ReadFile(stamp) == list) return root;
        size_t from = 0, files = 0;
        while (from < list.size()) {
            size_t end = list.find('\n', from);
            if (end == std::string::npos) end = list.size();
            const std::string path = list.substr(from, end - from);
            from = end + 1;
            if (path.empty() || path.find("..") != std::string::npos) continue;
            if (!WriteFile(root + "/" + path, ReadPackaged(path))) {
                Log::Error(Str("android: cannot unpack the asset ", path));
                return {};
            }
            ++files;
        }
        WriteFile(stamp, list);
        Log::Info(Str("android: unpacked ", files, " asset files into ", root));
        return root;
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

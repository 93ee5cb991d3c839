package com.parkourrun.game;

import android.app.Activity;
import android.graphics.Insets;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.view.DisplayCutout;
import android.view.RoundedCorner;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * Starts the game's native library (libmain.so, the same C++ as the desktop program) through
 * SDL's activity, full screen in landscape and drawn under the notch. The engine's Android
 * platform (engine/platform/AndroidPlatform.cpp) calls the static methods below through JNI:
 * vibration and the screen's safe-area insets. Back, pausing and keep-awake go through SDL.
 */
public class ParkourActivity extends SDLActivity {

    private static volatile int[] insets = {0, 0, 0, 0};

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected void onCreate(android.os.Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams lp = getWindow().getAttributes();
            lp.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(lp);
        }
        View content = getWindow().getDecorView();
        content.setOnApplyWindowInsetsListener((view, windowInsets) -> {
            insets = safeArea(windowInsets);
            return view.onApplyWindowInsets(windowInsets);
        });
    }

    // Left, top, right, bottom [px]: the cutout's safe insets, widened where the screen's rounded
    // corners would cut into a button placed at the edge.
    private static int[] safeArea(WindowInsets w) {
        int[] out = {0, 0, 0, 0};
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = w.getDisplayCutout();
            if (cutout != null) {
                out[0] = cutout.getSafeInsetLeft();
                out[1] = cutout.getSafeInsetTop();
                out[2] = cutout.getSafeInsetRight();
                out[3] = cutout.getSafeInsetBottom();
            }
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            Insets gestures = w.getInsets(WindowInsets.Type.systemGestures() | WindowInsets.Type.tappableElement());
            out[3] = Math.max(out[3], gestures.bottom);
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.S) {
            // A corner of radius r leaves about 0.3 r of its side unusable at the very edge.
            int[] corners = {RoundedCorner.POSITION_TOP_LEFT, RoundedCorner.POSITION_TOP_RIGHT,
                             RoundedCorner.POSITION_BOTTOM_RIGHT, RoundedCorner.POSITION_BOTTOM_LEFT};
            for (int position : corners) {
                RoundedCorner c = w.getRoundedCorner(position);
                if (c == null) continue;
                int inset = (int) Math.ceil(c.getRadius() * 0.3);
                boolean left = position == RoundedCorner.POSITION_TOP_LEFT || position == RoundedCorner.POSITION_BOTTOM_LEFT;
                out[left ? 0 : 2] = Math.max(out[left ? 0 : 2], inset);
            }
        }
        return out;
    }

    /** Called from native code: the safe-area insets [px] left, top, right, bottom. */
    public static int[] safeAreaInsets() {
        return insets.clone();
    }

    /** Called from native code: one short impulse of `ms` milliseconds at `amplitude` (1-255). */
    public static boolean vibrate(int ms, int amplitude) {
        Activity activity = (Activity) getContext();
        if (activity == null) return false;
        Vibrator vibrator = (Vibrator) activity.getSystemService(VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) return false;
        vibrator.vibrate(VibrationEffect.createOneShot(ms, Math.max(1, Math.min(255, amplitude))));
        return true;
    }
}

package org.zorvi.app;

/**
 * The app's activity as the native side sees it on the desktop. The native
 * library reaches it through {@link #myInstance()}; the host binds the two
 * native methods when it starts the VM.
 */
public final class ZorviActivity {
    private static final ZorviActivity RUNNING = new ZorviActivity();

    private boolean loggedIn;

    private ZorviActivity() {}

    public static Object myInstance() {
        return RUNNING;
    }

    /** The player confirmed quitting: on the desktop the app ends. */
    public void openQuitLayer() {
        nativeQuit();
    }

    /** An item paid with gold: one line in the app's log. */
    public void onPurchase(String name, String count, String price) {
        nativeLog("ZorviActivity: bought " + count + " x " + name + " for " + price + " gold");
    }

    /** There is no page of other games on the desktop. */
    public void openMoreGameLayer() {
        nativeLog("ZorviActivity: no more-games page on the desktop");
    }

    public boolean getIsLogoIn() {
        return loggedIn;
    }

    public void logoIn() {
        loggedIn = true;
    }

    private static native void nativeQuit();

    private static native void nativeLog(String line);
}

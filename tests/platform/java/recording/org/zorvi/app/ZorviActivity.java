package org.zorvi.app;

import org.zorvi.test.CallLog;

/** A test activity that records every call; switches make it absent or failing. */
public final class ZorviActivity {
    private static final ZorviActivity RUNNING = new ZorviActivity();
    private static boolean running = true;
    private static boolean loggedIn;
    private static String failing = "";

    private ZorviActivity() {}

    public static void setRunning(boolean on) {
        running = on;
    }

    public static void setLoggedIn(boolean on) {
        loggedIn = on;
    }

    /** The method that throws when called, or "". */
    public static void setFailing(String method) {
        failing = method;
    }

    public static Object myInstance() {
        record("myInstance", "myInstance");
        return running ? RUNNING : null;
    }

    public void openQuitLayer() {
        record("openQuitLayer", "openQuitLayer()");
    }

    public void onPurchase(String name, String count, String price) {
        record("onPurchase", "onPurchase(" + name + "," + count + "," + price + ")");
    }

    public void openMoreGameLayer() {
        record("openMoreGameLayer", "openMoreGameLayer()");
    }

    public boolean getIsLogoIn() {
        record("getIsLogoIn", "getIsLogoIn()");
        return loggedIn;
    }

    public void logoIn() {
        record("logoIn", "logoIn()");
    }

    private static void record(String method, String call) {
        CallLog.add(call);
        if (method.equals(failing)) {
            throw new IllegalStateException(method + " refused");
        }
    }
}

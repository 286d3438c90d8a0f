package org.zorvi.app;

import org.zorvi.test.CallLog;

/** A test activity that lacks most of the methods the bridge calls. */
public final class ZorviActivity {
    private static final ZorviActivity RUNNING = new ZorviActivity();

    private ZorviActivity() {}

    public static Object myInstance() {
        CallLog.add("myInstance");
        return RUNNING;
    }

    public void openQuitLayer() {
        CallLog.add("openQuitLayer()");
    }

    /** Another signature than the bridge's three strings. */
    public void onPurchase(String name, int count, int price) {
        CallLog.add("onPurchase(" + name + "," + count + "," + price + ")");
    }
}

package org.zorvi.app;

import org.zorvi.test.CallLog;

/** A test activity whose accessor has another signature than the bridge asks for. */
public final class ZorviActivity {
    private static final ZorviActivity RUNNING = new ZorviActivity();

    private ZorviActivity() {}

    public static ZorviActivity myInstance() {
        CallLog.add("myInstance");
        return RUNNING;
    }

    public void openQuitLayer() {
        CallLog.add("openQuitLayer()");
    }

    public void onPurchase(String name, String count, String price) {
        CallLog.add("onPurchase(" + name + "," + count + "," + price + ")");
    }

    public void openMoreGameLayer() {
        CallLog.add("openMoreGameLayer()");
    }

    public boolean getIsLogoIn() {
        CallLog.add("getIsLogoIn()");
        return true;
    }

    public void logoIn() {
        CallLog.add("logoIn()");
    }
}

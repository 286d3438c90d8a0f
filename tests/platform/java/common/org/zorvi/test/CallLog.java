package org.zorvi.test;

import java.util.ArrayList;
import java.util.List;

/** The calls the test activities received, for the native tests to read back. */
public final class CallLog {
    private static final List<String> CALLS = new ArrayList<>();

    private CallLog() {}

    public static synchronized void add(String call) {
        CALLS.add(call);
    }

    /** Every call since the last take, oldest first, one a line. */
    public static synchronized String take() {
        String calls = String.join("\n", CALLS);
        CALLS.clear();
        return calls;
    }
}

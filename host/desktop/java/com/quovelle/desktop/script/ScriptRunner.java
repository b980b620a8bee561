package com.quovelle.desktop.script;

import com.quovelle.desktop.device.HostDevice;
import com.quovelle.desktop.session.CoreSession;
import java.io.PrintStream;
import java.nio.file.Path;

/**
 * Runs a script on the engine thread, headless: no window, a manual clock, frames only when
 * the script asks for time to pass. Fails at the first expectation that does not hold.
 */
public final class ScriptRunner {
    /** Where the engine clock starts in scripted runs, so play times repeat exactly. */
    static final double CLOCK_START = 1.8e9;

    private final CoreSession session;
    private final PrintStream out;
    private final ScriptCommands commands;
    private HostDevice.Profile profile;
    private int width;
    private int height;

    public ScriptRunner(CoreSession session, HostDevice.Profile profile, Path outDir, PrintStream out) {
        this.session = session;
        this.profile = profile;
        this.width = profile.width();
        this.height = profile.height();
        this.out = out;
        ScriptTouches touches = new ScriptTouches(session);
        ScriptHints hints = new ScriptHints(session, touches, out);
        ScriptExpectations expectations = new ScriptExpectations(session, hints, outDir, out);
        commands = new ScriptCommands(session, outDir, out, touches, hints, expectations);
        session.setObserver(new CoreSession.Observer() {
            @Override
            public void changeCode(int code) {
                expectations.heard(code);
            }
        });
    }

    public void run(Script script) {
        for (Script.Line line : script.lines) {
            out.println("> " + line.text());
            try {
                runLine(line);
            } catch (Script.ScriptError e) {
                throw e;
            } catch (RuntimeException e) {
                throw new Script.ScriptError(line, e.getMessage() == null ? e.toString() : e.getMessage());
            }
        }
    }

    /** The end of the run, as a phone app that closes: the documents are written. */
    public void finish() {
        if (session.isStarted()) session.close();
    }

    private void ensureStarted() {
        if (session.isStarted()) return;
        session.start(profile, width, height, CLOCK_START);
        session.frame();
    }

    /** The commands that may come before the core starts run here; the others start it first. */
    private void runLine(Script.Line line) {
        switch (line.command()) {
            case "device": chooseDevice(line); return;
            case "size": size(line); return;
            case "echo": out.println(String.join(" ", line.args())); return;
            default: break;
        }
        ensureStarted();
        commands.run(line);
    }

    private void chooseDevice(Script.Line line) {
        String[] a = line.args();
        if (session.isStarted()) throw new Script.ScriptError(line, "the device is chosen before the core starts");
        HostDevice.Profile named = HostDevice.profileNamed(a[0]);
        if (named == null) throw new Script.ScriptError(line, "no device profile " + a[0] + " (" + profileNames() + ")");
        profile = named;
        width = named.width();
        height = named.height();
    }

    /** `size W H`: the surface's size before the core starts, a resize after. */
    private void size(Script.Line line) {
        String[] a = line.args();
        int w = Integer.parseInt(a[0]);
        int h = Integer.parseInt(a[1]);
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) throw new Script.ScriptError(line, "sizes run from 1 to 8192");
        if (session.isStarted()) {
            session.resize(w, h);
        } else {
            width = w;
            height = h;
        }
    }

    private static String profileNames() {
        StringBuilder names = new StringBuilder();
        for (HostDevice.Profile p : HostDevice.PROFILES) names.append(names.length() == 0 ? "" : ", ").append(p.name());
        return names.toString();
    }
}

package com.quovelle.desktop.script;

import com.quovelle.desktop.session.CoreSession;
import com.quovelle.navora.NavPuzzleActivity;

/**
 * A script's fingers: taps, long presses, drags, ships placed from the panel, raw touches and
 * pinches, each played frame by frame on the manual clock; and the waits between them.
 */
final class ScriptTouches {
    /** A finger moves this far per frame at most while a drag is played, well under a cell. */
    static final float DRAG_STEP_PIXELS = 6f;
    /** Long enough for a long press (the ship view waits 0.54 seconds). */
    static final double HOLD_SECONDS = 0.8;

    private final CoreSession session;

    ScriptTouches(CoreSession session) {
        this.session = session;
    }

    /** `tap R C`. */
    void tapCell(Script.Line line) {
        tap(line, cell(line, line.args()[0], line.args()[1]));
    }

    /** `press R C [S]`. */
    void pressCell(Script.Line line) {
        String[] a = line.args();
        press(cell(line, a[0], a[1]), a.length > 2 ? Double.parseDouble(a[2]) : HOLD_SECONDS);
    }

    /** `drag R1 C1 R2 C2 [hold]`. */
    void drag(Script.Line line) {
        String[] a = line.args();
        if (a.length == 5 && !a[4].equals("hold")) throw new Script.ScriptError(line, "drag R1 C1 R2 C2 [hold]");
        float[] from = cell(line, a[0], a[1]);
        float[] to = cell(line, a[2], a[3]);
        session.touchBegin(0, from[0], from[1]);
        session.frame();
        if (a.length == 5) hold();
        moveAndLift(from, to);
    }

    /** `panel L`: a tap on the ships panel's row of length L. */
    void tapPanel(Script.Line line) {
        float[] ship = session.panelShipPoint(Integer.parseInt(line.args()[0]));
        if (ship == null) throw new Script.ScriptError(line, "no ship of length " + line.args()[0] + " in the ships panel");
        tap(line, ship);
    }

    /** `place L R1 C1 R2 C2`: a ship held in the panel, dragged onto the board. */
    void place(Script.Line line) {
        String[] a = line.args();
        int length = Integer.parseInt(a[0]);
        float[] ship = session.panelShipPoint(length);
        if (ship == null) throw new Script.ScriptError(line, "no ship of length " + length + " in the ships panel");
        float[] from = cell(line, a[1], a[2]);
        float[] to = cell(line, a[3], a[4]);
        session.touchBegin(0, ship[0], ship[1]);
        session.frame();
        hold();
        moveTo(ship, from);
        moveAndLift(from, to);
    }

    /** `right-tap R C`: a click of the secondary (right) button on a cell. */
    void rightTap(Script.Line line) {
        float[] p = cell(line, line.args()[0], line.args()[1]);
        session.secondaryButton(true);
        tap(line, p);
        session.secondaryButton(false);
    }

    /** `right-drag R1 C1 R2 C2`: the secondary button held from one cell to the other. */
    void rightDrag(Script.Line line) {
        String[] a = line.args();
        float[] from = cell(line, a[0], a[1]);
        float[] to = cell(line, a[2], a[3]);
        session.secondaryButton(true);
        session.touchBegin(0, from[0], from[1]);
        session.frame();
        moveAndLift(from, to);
        session.secondaryButton(false);
    }

    /** The words of `key NAME [shift]`, as the key codes of the core. */
    static int keyCode(String name) {
        switch (name) {
            case "left": return NavPuzzleActivity.KEY_LEFT;
            case "right": return NavPuzzleActivity.KEY_RIGHT;
            case "up": return NavPuzzleActivity.KEY_UP;
            case "down": return NavPuzzleActivity.KEY_DOWN;
            case "space": case "cycle": return NavPuzzleActivity.KEY_CYCLE;
            case "water": case "w": return NavPuzzleActivity.KEY_WATER;
            case "ship": case "s": return NavPuzzleActivity.KEY_SHIP;
            case "empty": case "e": return NavPuzzleActivity.KEY_EMPTY;
            default: return 0;
        }
    }

    /** `key NAME [shift]`: left, right, up, down, space, water, ship or empty. */
    void key(Script.Line line) {
        String[] a = line.args();
        int code = keyCode(a[0]);
        if (code == 0) throw new Script.ScriptError(line, "key left, right, up, down, space, water, ship or empty");
        if (a.length > 1 && !a[1].equals("shift")) throw new Script.ScriptError(line, "key NAME [shift]");
        session.key(code, a.length > 1);
        session.frame();
    }

    /** `touch begin|move|end|cancel ID X Y [ID X Y …]`: raw touches in view pixels. */
    void touch(Script.Line line) {
        String[] a = line.args();
        String phase = a[0];
        if ((a.length - 1) % 3 != 0 || a.length < 4) throw new Script.ScriptError(line, "touch takes ID X Y triples");
        int count = (a.length - 1) / 3;
        int[] ids = new int[count];
        float[] xs = new float[count];
        float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            String id = a[1 + 3 * i], x = a[2 + 3 * i], y = a[3 + 3 * i];
            if (!Script.isInteger(id) || !Script.isNumber(x) || !Script.isNumber(y)) {
                throw new Script.ScriptError(line, "touch takes ID X Y triples");
            }
            ids[i] = Integer.parseInt(id);
            xs[i] = Float.parseFloat(x);
            ys[i] = Float.parseFloat(y);
        }
        switch (phase) {
            case "begin": for (int i = 0; i < count; i++) session.touchBegin(ids[i], xs[i], ys[i]); return;
            case "end": for (int i = 0; i < count; i++) session.touchEnd(ids[i], xs[i], ys[i]); return;
            case "move": session.touchMove(ids, xs, ys); return;
            case "cancel": session.touchCancel(ids, xs, ys); return;
            default: throw new Script.ScriptError(line, "touch begin, move, end or cancel");
        }
    }

    /** Two fingers around a cell (or the view's centre) move apart or together by `factor`. */
    void pinch(Script.Line line) {
        String[] a = line.args();
        double factor = Double.parseDouble(a[0]);
        if (factor <= 0.1 || factor > 10) throw new Script.ScriptError(line, "the factor runs from 0.1 to 10");
        float[] centre = a.length > 1 ? cell(line, a[1], a[2]) : new float[] {session.width() / 2f, session.height() / 2f};
        float start = Math.min(session.width(), session.height()) / 8f;
        float end = (float) (start * factor);
        session.touchBegin(0, centre[0] - start, centre[1]);
        session.touchBegin(1, centre[0] + start, centre[1]);
        session.frame();
        int steps = 12;
        float d = start;
        for (int i = 1; i <= steps; i++) {
            d = start + (end - start) * i / steps;
            session.touchMove(new int[] {0, 1}, new float[] {centre[0] - d, centre[0] + d}, new float[] {centre[1], centre[1]});
            session.frame();
        }
        session.touchEnd(0, centre[0] - d, centre[1]);
        session.touchEnd(1, centre[0] + d, centre[1]);
        session.frame();
    }

    void waitSeconds(Script.Line line, double seconds) {
        if (seconds < 0 || seconds > 3600) throw new Script.ScriptError(line, "waits run from 0 to 3600 seconds");
        frames(line, (int) Math.round(seconds / CoreSession.FRAME_SECONDS));
    }

    void frames(Script.Line line, int count) {
        if (count < 0 || count > 144000) throw new Script.ScriptError(line, "frames run from 0 to 144000");
        for (int i = 0; i < count; i++) session.frame();
    }

    /** The centre of the cell at `row`, `col` on the showing board, in view pixels. */
    float[] cell(Script.Line line, String row, String col) {
        int r = Integer.parseInt(row);
        int c = Integer.parseInt(col);
        float[] point = session.cellPoint(r, c);
        if (point == null) throw new Script.ScriptError(line, "cell (" + r + ", " + c + ") is not on the showing board");
        return point;
    }

    void tap(Script.Line line, float[] p) {
        session.touchBegin(0, p[0], p[1]);
        session.frame();
        session.touchEnd(0, p[0], p[1]);
        session.frame();
    }

    private void press(float[] p, double seconds) {
        session.touchBegin(0, p[0], p[1]);
        int frames = Math.max(1, (int) Math.round(seconds / CoreSession.FRAME_SECONDS));
        for (int i = 0; i < frames; i++) session.frame();
        session.touchEnd(0, p[0], p[1]);
        session.frame();
    }

    /** Holds the finger still past the long-press delay. */
    private void hold() {
        int frames = (int) Math.round(HOLD_SECONDS / CoreSession.FRAME_SECONDS);
        for (int i = 0; i < frames; i++) session.frame();
    }

    /** The finger moves from point to point in small steps, one frame each, as a finger does. */
    private void moveTo(float[] from, float[] to) {
        double distance = Math.hypot(to[0] - from[0], to[1] - from[1]);
        int steps = Math.max(1, (int) Math.ceil(distance / DRAG_STEP_PIXELS));
        for (int i = 1; i <= steps; i++) {
            float t = (float) i / steps;
            session.touchMove(new int[] {0}, new float[] {from[0] + (to[0] - from[0]) * t},
                    new float[] {from[1] + (to[1] - from[1]) * t});
            session.frame();
        }
    }

    private void moveAndLift(float[] from, float[] to) {
        moveTo(from, to);
        session.touchEnd(0, to[0], to[1]);
        session.frame();
    }
}

package com.quovelle.desktop.window;

import com.quovelle.desktop.device.HostDevice;
import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import java.awt.Toolkit;
import java.awt.event.ActionEvent;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.Action;
import javax.swing.JButton;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JFrame;
import javax.swing.JOptionPane;
import javax.swing.JToggleButton;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;

/**
 * The window's actions, shared by the toolbar and the menus, with their shortcuts. An action
 * on the game posts its work to the engine thread; one that changes the board takes the hint
 * away.
 */
final class WindowActions {
    final Action undo;
    final Action redo;
    final Action check;
    final Action restart;
    final Action solution;
    final Action hint;
    final Action hintNext;
    final Action hintBack;
    final HintSteps hintSteps;
    final Action newPuzzle;
    final Action chooseCatalog;
    final Action pencil;
    final Action open;
    final Action rotate;
    final JToggleButton pencilButton = new JToggleButton("Pencil marks");
    final JCheckBoxMenuItem pencilItem = new JCheckBoxMenuItem("Pencil marks");
    private final JFrame frame;
    private final FramePanel panel;
    private final EngineLoop loop;
    private final HostSettings settings;
    private final WindowSizing sizing;

    WindowActions(JFrame frame, FramePanel panel, EngineLoop loop, HostSettings settings, WindowSizing sizing,
                  HintFlow hints, NewPuzzleFlow newPuzzles, PuzzleChooser chooser) {
        this.sizing = sizing;
        this.frame = frame;
        this.panel = panel;
        this.loop = loop;
        this.settings = settings;
        undo = onEngine("Undo", key(KeyEvent.VK_Z, 0), s -> hints.played(s::undo));
        redo = onEngine("Redo", key(KeyEvent.VK_Y, 0), s -> hints.played(s::redo));
        undo.setEnabled(false);
        redo.setEnabled(false);
        check = onEngine("Check", key(KeyEvent.VK_E, 0), this::check);
        restart = confirmed("Restart…", key(KeyEvent.VK_R, InputEvent.SHIFT_DOWN_MASK),
                "Start this puzzle again from the beginning?", s -> hints.played(s::restart));
        solution = confirmed("Show solution…", key(KeyEvent.VK_S, InputEvent.SHIFT_DOWN_MASK),
                "Show the solution? The puzzle counts as given up.", s -> hints.played(s::showSolution));
        hint = onEngine("Hint", key(KeyEvent.VK_H, 0), hints::show);
        hintNext = hints.next;
        hintBack = hints.back;
        hintSteps = hints.steps;
        newPuzzle = newPuzzles.action();
        newPuzzle.putValue(Action.ACCELERATOR_KEY, key(KeyEvent.VK_N, 0));
        chooseCatalog = onSwing("Catalogue directory…", null, chooser::chooseCatalog);
        pencil = onSwing("Pencil marks", key(KeyEvent.VK_P, 0), this::togglePencilMarks);
        open = onSwing("Open…", key(KeyEvent.VK_O, 0), chooser::openDocument);
        rotate = onSwing("Rotate", key(KeyEvent.VK_R, 0), this::rotate);
        pencilItem.setAction(pencil);
    }

    /**
     * What the core answers about the board: undo, redo, pencil marks, and whether it is solved
     * (no hint or check for a solved board). Swing thread.
     */
    void showAvailability(boolean canUndo, boolean canRedo, boolean pencilOn, boolean solved) {
        undo.setEnabled(canUndo);
        redo.setEnabled(canRedo);
        hint.setEnabled(!solved);
        check.setEnabled(!solved);
        showPencil(pencilOn);
    }

    /** The menu's shortcut key (Ctrl here) with `extra` modifiers. */
    static KeyStroke key(int keyCode, int extra) {
        return KeyStroke.getKeyStroke(keyCode, menuMask() | extra);
    }

    private static int menuMask() {
        return Toolkit.getDefaultToolkit().getMenuShortcutKeyMaskEx();
    }

    /** A toolbar button as wide as the toolbar. */
    static JButton button(Action action) {
        JButton button = new JButton(action);
        button.setFocusable(false);
        button.setMaximumSize(new java.awt.Dimension(Integer.MAX_VALUE, button.getPreferredSize().height));
        return button;
    }

    /**
     * Device → a profile: its size (grown for a large board; a size the player chose is
     * forgotten) and the layout at once, its density and cell size at the next start.
     */
    void chooseProfile(HostDevice.Profile profile) {
        settings.setDevice(profile.name(), false);
        settings.forgetWindowSize();
        sizing.useProfile(new java.awt.Dimension(profile.width(), profile.height()));
        if (profile != HostDevice.get().profile()) {
            panel.showToast("The board's layout follows at once; density and tablet cell size at the next start");
        }
    }

    private void check(CoreSession s) {
        int errors = s.check();
        SwingUtilities.invokeLater(() -> panel.showToast(errors < 0 ? "No puzzle open"
                : errors == 0 ? "No errors" : errors == 1 ? "1 error" : errors + " errors"));
    }

    private void togglePencilMarks() {
        loop.post(s -> {
            s.togglePencilMarks();
            boolean on = s.isPencilMarks();
            SwingUtilities.invokeLater(() -> showPencil(on));
        });
    }

    private void showPencil(boolean on) {
        pencilButton.setSelected(on);
        pencilItem.setSelected(on);
    }

    private void rotate() {
        sizing.rotate();
        settings.setDevice(HostDevice.get().profile().name(), !settings.getRotated());
    }

    /** An action whose work runs on the engine thread. */
    private Action onEngine(String name, KeyStroke key, Consumer<CoreSession> task) {
        return onSwing(name, key, () -> loop.post(task));
    }

    /** An action that asks `question` first; its work runs on the engine thread. */
    private Action confirmed(String name, KeyStroke key, String question, Consumer<CoreSession> task) {
        return onSwing(name, key, () -> {
            int answer = JOptionPane.showConfirmDialog(frame, question, name.replace("…", ""),
                    JOptionPane.OK_CANCEL_OPTION, JOptionPane.QUESTION_MESSAGE);
            if (answer == JOptionPane.OK_OPTION) loop.post(task);
        });
    }

    /** An action whose work runs on the Swing thread; a null key leaves it without a shortcut. */
    private static Action onSwing(String name, KeyStroke key, Runnable work) {
        Action action = new AbstractAction(name) {
            private static final long serialVersionUID = 1L;

            @Override
            public void actionPerformed(ActionEvent e) {
                work.run();
            }
        };
        if (key != null) action.putValue(Action.ACCELERATOR_KEY, key);
        return action;
    }
}

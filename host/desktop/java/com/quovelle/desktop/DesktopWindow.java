package com.quovelle.desktop;

import java.awt.BorderLayout;
import java.awt.Toolkit;
import java.awt.event.ActionEvent;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.util.List;
import java.util.function.Consumer;
import javax.swing.AbstractAction;
import javax.swing.Action;
import javax.swing.BorderFactory;
import javax.swing.ButtonGroup;
import javax.swing.JButton;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JFileChooser;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.JRadioButtonMenuItem;
import javax.swing.JToggleButton;
import javax.swing.JToolBar;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.Timer;
import javax.swing.filechooser.FileNameExtensionFilter;

/**
 * The desktop host's window: the board as the core draws it, a toolbar and menus with the
 * phone app's actions, a status line, short messages and the solved message. The Swing thread
 * never calls the core: it posts to the engine thread and hears back through invokeLater.
 */
final class DesktopWindow {
    private final JFrame frame = new JFrame("Navora");
    private final FramePanel panel;
    private final EngineLoop loop;
    /**
     * Wrapped at words, four lines high whatever it says: a hint's explanation is longer than a
     * board is wide, and a puzzle being made says so above it. A fixed height keeps the board's
     * surface its size when the words change.
     */
    private final javax.swing.JTextArea status = new javax.swing.JTextArea(" ", STATUS_LINES, 20) {
        private static final long serialVersionUID = 1L;

        @Override
        public java.awt.Dimension getPreferredSize() {
            java.awt.Dimension size = super.getPreferredSize();
            java.awt.Insets insets = getInsets();
            return new java.awt.Dimension(size.width, STATUS_LINES * getRowHeight() + insets.top + insets.bottom);
        }
    };
    static final int STATUS_LINES = 4;
    private final Action undo;
    private final Action redo;
    private final JToggleButton pencilButton = new JToggleButton("Pencil marks");
    private final JCheckBoxMenuItem pencilItem = new JCheckBoxMenuItem("Pencil marks");
    private final JCheckBoxMenuItem[] settingItems = new JCheckBoxMenuItem[HostSettings.PLAYER_SETTINGS.length];
    private final HostSettings settings;
    private final PuzzleCatalog catalog;
    private volatile boolean closing;
    private Runnable onClosed = () -> {};
    private String puzzleName = "";
    private final JMenu choose = new JMenu("Puzzles");
    /** The hint's words while its marks show (Swing thread), else null. */
    private String hintStatus;
    /** "Generating a R × C puzzle of level L…" while the generator thread runs (Swing thread), else null. */
    private String generatingStatus;
    /** The puzzle, its play time and whether it is solved (Swing thread). */
    private String puzzleStatus = " ";
    private final Action newPuzzleAction;
    /** The last puzzle made: frames the engine thread drew meanwhile (for a measuring caller). */
    private volatile GenerationReport lastGeneration;
    /** The hint showing and the cells it was asked for (engine thread only). */
    private HintView.Hint shownHint;
    private Object cellsWhenHinted;
    private int hintRows;
    private int hintCols;

    /**
     * `sessionMaker` and `starter` run on the engine thread when {@link #startEngine} is called;
     * with `measuring` the loop draws unpaced and paints every frame before the next.
     */
    DesktopWindow(HostSettings settings, PuzzleCatalog catalog, int width, int height,
                  java.util.concurrent.Callable<CoreSession> sessionMaker, Consumer<CoreSession> starter, boolean measuring) {
        this.settings = settings;
        this.catalog = catalog;
        panel = new FramePanel(width, height);
        panel.setPaintAtOnce(measuring);
        loop = new EngineLoop(sessionMaker, s -> {
            session = s;
            s.setObserver(observer());
            starter.accept(s);
        }, panel, measuring);
        panel.attach(loop);

        undo = action("Undo", KeyStroke.getKeyStroke(KeyEvent.VK_Z, menuMask()), s -> played(s::undo));
        redo = action("Redo", KeyStroke.getKeyStroke(KeyEvent.VK_Y, menuMask()), s -> played(s::redo));
        undo.setEnabled(false);
        redo.setEnabled(false);
        Action check = action("Check", KeyStroke.getKeyStroke(KeyEvent.VK_E, menuMask()), s -> {
            int errors = s.check();
            SwingUtilities.invokeLater(() -> panel.showToast(errors < 0 ? "No puzzle open"
                    : errors == 0 ? "No errors" : errors == 1 ? "1 error" : errors + " errors"));
        });
        Action restart = confirmed("Restart…", KeyStroke.getKeyStroke(KeyEvent.VK_N, menuMask()),
                "Start this puzzle again from the beginning?", s -> played(s::restart));
        Action solution = confirmed("Show solution…", KeyStroke.getKeyStroke(KeyEvent.VK_S, menuMask() | InputEvent.SHIFT_DOWN_MASK),
                "Show the solution? The puzzle counts as given up.", s -> played(s::showSolution));
        Action hint = action("Hint", KeyStroke.getKeyStroke(KeyEvent.VK_H, menuMask()), this::showHint);
        Action newPuzzle = new AbstractAction("New puzzle…") {
            @Override
            public void actionPerformed(ActionEvent e) {
                askNewPuzzle();
            }
        };
        newPuzzle.putValue(Action.ACCELERATOR_KEY, KeyStroke.getKeyStroke(KeyEvent.VK_N, menuMask() | InputEvent.SHIFT_DOWN_MASK));
        newPuzzleAction = newPuzzle;
        Action chooseCatalog = new AbstractAction("Catalogue directory…") {
            @Override
            public void actionPerformed(ActionEvent e) {
                chooseCatalog();
            }
        };
        Action pencil = new AbstractAction("Pencil marks") {
            @Override
            public void actionPerformed(ActionEvent e) {
                loop.post(s -> {
                    s.togglePencilMarks();
                    boolean on = s.isPencilMarks();
                    SwingUtilities.invokeLater(() -> showPencil(on));
                });
            }
        };
        pencil.putValue(Action.ACCELERATOR_KEY, KeyStroke.getKeyStroke(KeyEvent.VK_P, menuMask()));
        Action open = new AbstractAction("Open…") {
            @Override
            public void actionPerformed(ActionEvent e) {
                openDocument();
            }
        };
        open.putValue(Action.ACCELERATOR_KEY, KeyStroke.getKeyStroke(KeyEvent.VK_O, menuMask()));
        Action rotate = new AbstractAction("Rotate") {
            @Override
            public void actionPerformed(ActionEvent e) {
                rotate();
            }
        };
        rotate.putValue(Action.ACCELERATOR_KEY, KeyStroke.getKeyStroke(KeyEvent.VK_R, menuMask()));

        JMenuBar menus = new JMenuBar();
        JMenu game = new JMenu("Game");
        fillChooser();
        game.add(new JMenuItem(newPuzzle));
        game.add(choose);
        game.add(new JMenuItem(open));
        game.add(new JMenuItem(chooseCatalog));
        game.addSeparator();
        game.add(new JMenuItem(restart));
        game.add(new JMenuItem(solution));
        game.addSeparator();
        JMenuItem quit = new JMenuItem("Quit");
        quit.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_Q, menuMask()));
        quit.addActionListener(e -> close());
        game.add(quit);
        JMenu edit = new JMenu("Edit");
        edit.add(new JMenuItem(undo));
        edit.add(new JMenuItem(redo));
        JMenu play = new JMenu("Play");
        play.add(new JMenuItem(hint));
        play.add(new JMenuItem(check));
        pencilItem.setAction(pencil);
        play.add(pencilItem);
        JMenu settingsMenu = new JMenu("Settings");
        String[] labels = {"Auto-fill water", "Mark completed lines", "Left-handed"};
        for (int i = 0; i < settingItems.length; i++) {
            String key = HostSettings.PLAYER_SETTINGS[i];
            JCheckBoxMenuItem item = new JCheckBoxMenuItem(labels[i], settings.getBool(key));
            item.addActionListener(e -> {
                boolean on = item.isSelected();
                loop.post(s -> s.setSetting(key, on));
            });
            settingItems[i] = item;
            settingsMenu.add(item);
        }
        JMenu device = new JMenu("Device");
        ButtonGroup profiles = new ButtonGroup();
        String current = HostDevice.get().profile().name;
        for (HostDevice.Profile profile : HostDevice.PROFILES) {
            JRadioButtonMenuItem item = new JRadioButtonMenuItem(profile.toString(), profile.name.equals(current));
            item.addActionListener(e -> chooseProfile(profile));
            profiles.add(item);
            device.add(item);
        }
        device.addSeparator();
        device.add(new JMenuItem(rotate));
        menus.add(game);
        menus.add(edit);
        menus.add(play);
        menus.add(settingsMenu);
        menus.add(device);
        JMenu help = new JMenu("Help");
        JMenuItem keys = new JMenuItem("Mouse and keys");
        keys.addActionListener(e -> JOptionPane.showMessageDialog(frame, String.join("\n", shortcuts()),
                "Mouse and keys", JOptionPane.INFORMATION_MESSAGE));
        help.add(keys);
        menus.add(help);
        frame.setJMenuBar(menus);

        // Beside the board, so a phone-sized board keeps its width.
        JToolBar tools = new JToolBar(JToolBar.VERTICAL);
        tools.setFloatable(false);
        tools.add(button(undo));
        tools.add(button(redo));
        tools.addSeparator();
        tools.add(button(hint));
        tools.add(button(check));
        pencilButton.setAction(pencil);
        pencilButton.setFocusable(false);
        pencilButton.setMaximumSize(new java.awt.Dimension(Integer.MAX_VALUE, pencilButton.getPreferredSize().height));
        tools.add(pencilButton);
        tools.addSeparator();
        tools.add(button(restart));
        tools.add(button(solution));

        status.setBorder(BorderFactory.createEmptyBorder(3, 8, 3, 8));
        status.setEditable(false);
        status.setFocusable(false);
        status.setLineWrap(true);
        status.setWrapStyleWord(true);
        status.setOpaque(false);
        status.setFont(new JLabel().getFont());
        frame.getContentPane().add(tools, BorderLayout.WEST);
        frame.getContentPane().add(panel, BorderLayout.CENTER);
        frame.getContentPane().add(status, BorderLayout.SOUTH);
        frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                close();
            }

            @Override
            public void windowIconified(WindowEvent e) {
                loop.post(CoreSession::pause);
            }

            @Override
            public void windowDeiconified(WindowEvent e) {
                loop.post(CoreSession::resume);
            }
        });
        frame.pack();
        frame.setLocationByPlatform(true);

        // The hint's marks follow the board each frame (a pan or a zoom moves the cells), and
        // go once the player changes the board.
        loop.setAfterFrame(s -> panel.setHintMarks(shownHint == null ? null : HintView.marks(s, shownHint, hintRows, hintCols)));
        panel.setAfterGesture(() -> loop.post(s -> {
            if (shownHint != null && !s.state().get("cells").equals(cellsWhenHinted)) clearHint();
        }));
    }

    JFrame frame() {
        return frame;
    }

    FramePanel panel() {
        return panel;
    }

    EngineLoop loop() {
        return loop;
    }

    /** The status line's words (Swing thread). */
    String statusText() {
        return status.getText();
    }

    Action undoAction() {
        return undo;
    }

    /** Starts the engine thread (the core's first init) and waits until it runs. */
    void startEngine() {
        loop.startThread();
    }

    void show() {
        frame.setVisible(true);
        panel.requestFocusInWindow();
        new Timer(500, e -> refreshStatus()).start();
        refreshState();
    }

    // --- what the core reports (engine thread) ------------------------------------------

    CoreSession.Observer observer() {
        return new CoreSession.Observer() {
            @Override
            public void changeCode(int code) {
                // The availability is asked at once, on the engine thread, as the phone does.
                CoreSession s = loopSession();
                boolean canUndo = s.hasUndo();
                boolean canRedo = s.hasRedo();
                boolean pencilOn = s.isPencilMarks();
                long seconds = s.playTime();
                SwingUtilities.invokeLater(() -> {
                    undo.setEnabled(canUndo);
                    redo.setEnabled(canRedo);
                    showPencil(pencilOn);
                    if (code == 2) {
                        panel.showToast("Solved!");
                        JOptionPane.showMessageDialog(frame, "Solved in " + clock(seconds) + ". Well done!",
                                "Solved", JOptionPane.INFORMATION_MESSAGE);
                    }
                });
            }

            @Override
            public void toast(String text) {
                SwingUtilities.invokeLater(() -> panel.showToast(text));
            }

            @Override
            public void cursorTip() {
                SwingUtilities.invokeLater(() -> panel.showToast("Tip: hold a finger on a cell to paint a run of cells"));
            }
        };
    }

    /** Set on the engine thread when the loop starts; used there only. */
    private CoreSession session;

    private CoreSession loopSession() {
        return session;
    }

    // --- hints and new puzzles -----------------------------------------------------------

    /** Asks the core for the hint of the board as it is, marks it and says it (engine thread). */
    private void showHint(CoreSession s) {
        HintView.Hint hint = s.hint();
        java.util.Map<String, Object> state = s.state();
        shownHint = hint.isSolved() ? null : hint;
        cellsWhenHinted = state.get("cells");
        hintRows = state.get("rows") instanceof Double ? ((Double) state.get("rows")).intValue() : 0;
        hintCols = state.get("cols") instanceof Double ? ((Double) state.get("cols")).intValue() : 0;
        String words = hint.statusText();
        SwingUtilities.invokeLater(() -> {
            hintStatus = words;
            showStatus();
        });
    }

    /** Runs an action that changes the board: the hint showing no longer fits it (engine thread). */
    private void played(Runnable action) {
        action.run();
        clearHint();
    }

    /** Engine thread. */
    private void clearHint() {
        if (shownHint == null && cellsWhenHinted == null) return;
        shownHint = null;
        cellsWhenHinted = null;
        SwingUtilities.invokeLater(() -> {
            hintStatus = null;
            panel.clearHintMarks();
            showStatus();
            refreshStatus();
        });
    }

    static final String[] LEVEL_NAMES = {"1 — very easy", "2 — easy", "3 — medium", "4 — hard"};

    /**
     * "New puzzle…": size, level, the fleet (the size's default, or ship lengths typed) and an
     * optional seed; then the generator makes it on a thread of its own and the core opens it.
     */
    private void askNewPuzzle() {
        if (!newPuzzleAction.isEnabled()) return;
        javax.swing.JSpinner rows = new javax.swing.JSpinner(new javax.swing.SpinnerNumberModel(10, 6, 30, 1));
        javax.swing.JSpinner cols = new javax.swing.JSpinner(new javax.swing.SpinnerNumberModel(10, 6, 30, 1));
        javax.swing.JComboBox<String> level = new javax.swing.JComboBox<>(LEVEL_NAMES);
        level.setSelectedIndex(1);
        javax.swing.JRadioButton defaultFleet = new javax.swing.JRadioButton("", true);
        javax.swing.JRadioButton typedFleet = new javax.swing.JRadioButton("Ship lengths");
        ButtonGroup fleetChoice = new ButtonGroup();
        fleetChoice.add(defaultFleet);
        fleetChoice.add(typedFleet);
        javax.swing.JTextField lengths = new javax.swing.JTextField(12);
        lengths.setToolTipText("Whole numbers separated by commas, longest first, e.g. 4, 3, 3, 2, 2, 2, 1, 1, 1, 1");
        // The default follows the size shown; typing lengths chooses them.
        Runnable showDefault = () -> {
            int r = (Integer) rows.getValue(), c = (Integer) cols.getValue();
            defaultFleet.setText(defaultFleetLabel(r, c, CoreSession.defaultFleet(r, c)));
            if (!typedFleet.isSelected()) lengths.setText(shipList(CoreSession.defaultFleet(r, c)));
        };
        // The dialog grows with the default's words, so they show whole.
        Runnable showDefaultWhole = () -> {
            showDefault.run();
            java.awt.Window dialog = SwingUtilities.getWindowAncestor(defaultFleet);
            if (dialog != null) dialog.pack();
        };
        rows.addChangeListener(e -> showDefaultWhole.run());
        cols.addChangeListener(e -> showDefaultWhole.run());
        lengths.getDocument().addDocumentListener(new javax.swing.event.DocumentListener() {
            @Override
            public void insertUpdate(javax.swing.event.DocumentEvent e) {
                if (lengths.isFocusOwner()) typedFleet.setSelected(true);
            }

            @Override
            public void removeUpdate(javax.swing.event.DocumentEvent e) {
                insertUpdate(e);
            }

            @Override
            public void changedUpdate(javax.swing.event.DocumentEvent e) {}
        });
        showDefault.run();
        javax.swing.JTextField seed = new javax.swing.JTextField(10);
        seed.setToolTipText("A whole number makes the same puzzle again; empty: a new one each time");
        javax.swing.JPanel form = new javax.swing.JPanel(new java.awt.GridBagLayout());
        java.awt.GridBagConstraints at = new java.awt.GridBagConstraints();
        at.insets = new java.awt.Insets(3, 4, 3, 4);
        at.anchor = java.awt.GridBagConstraints.WEST;
        at.fill = java.awt.GridBagConstraints.HORIZONTAL;
        Object[][] layout = {
            {new JLabel("Rows"), rows}, {new JLabel("Columns"), cols}, {new JLabel("Level"), level},
            {new JLabel("Fleet"), defaultFleet}, {typedFleet, lengths}, {new JLabel("Seed (optional)"), seed}};
        for (int y = 0; y < layout.length; y++) {
            at.gridy = y;
            at.gridx = 0;
            at.weightx = 0;
            form.add((java.awt.Component) layout[y][0], at);
            at.gridx = 1;
            at.weightx = 1;
            form.add((java.awt.Component) layout[y][1], at);
        }
        while (true) {
            int answer = JOptionPane.showConfirmDialog(frame, form, "New puzzle", JOptionPane.OK_CANCEL_OPTION,
                    JOptionPane.PLAIN_MESSAGE);
            if (answer != JOptionPane.OK_OPTION) return;
            int[] fleet = null;
            if (typedFleet.isSelected()) {
                fleet = CoreSession.shipLengths(lengths.getText());
                if (fleet == null) {
                    JOptionPane.showMessageDialog(frame, "The ship lengths are whole numbers separated by commas.",
                            "New puzzle", JOptionPane.ERROR_MESSAGE);
                    continue;
                }
            }
            String seedText = seed.getText().trim();
            long seedValue;
            if (seedText.isEmpty()) {
                seedValue = java.util.concurrent.ThreadLocalRandom.current().nextLong(1, 1_000_000_000L);
            } else {
                try {
                    seedValue = Long.parseLong(seedText);
                } catch (NumberFormatException e) {
                    JOptionPane.showMessageDialog(frame, "The seed is a whole number (or empty).", "New puzzle",
                            JOptionPane.ERROR_MESSAGE);
                    continue;
                }
            }
            newPuzzle((Integer) rows.getValue(), (Integer) cols.getValue(), fleet, level.getSelectedIndex() + 1, seedValue);
            return;
        }
    }

    /**
     * "Default for 10 × 10: 4, 3, 3, 2, 2, 2, 1, 1, 1, 1"; a long fleet by lengths, "Default
     * for 30 × 30: 66 ships, 4 of 6, 7 of 5, …", so the dialog keeps its width.
     */
    static String defaultFleetLabel(int rows, int cols, int[] fleet) {
        String prefix = "Default for " + rows + " × " + cols + ": ";
        if (fleet.length <= 12) return prefix + shipList(fleet);
        StringBuilder text = new StringBuilder(prefix).append(fleet.length).append(" ships");
        for (int i = 0; i < fleet.length; ) {
            int j = i;
            while (j < fleet.length && fleet[j] == fleet[i]) j++;
            text.append(", ").append(j - i).append(" of ").append(fleet[i]);
            i = j;
        }
        return text.toString();
    }

    static String shipList(int[] fleet) {
        StringBuilder text = new StringBuilder();
        for (int length : fleet) text.append(text.length() == 0 ? "" : ", ").append(length);
        return text.toString();
    }

    static String generatingWords(int rows, int cols, int level) {
        return "Generating a " + rows + " × " + cols + " puzzle of level " + level + "…";
    }

    /** How the last "New puzzle…" went: how long the generator ran and what the window drew meanwhile. */
    static final class GenerationReport {
        final String error;
        final double seconds;
        final long framesDrawn;

        GenerationReport(String error, double seconds, long framesDrawn) {
            this.error = error;
            this.seconds = seconds;
            this.framesDrawn = framesDrawn;
        }
    }

    /** The last "New puzzle…" once it is over (its puzzle opened or refused), else null. */
    GenerationReport lastGeneration() {
        return lastGeneration;
    }

    /**
     * Holds each made puzzle on the generator thread until `gate` opens, before it goes to the
     * engine thread (null: never held). A test uses it to look at the window while a puzzle
     * is being made, however fast the generator is.
     */
    void holdMadePuzzles(java.util.concurrent.CountDownLatch gate) {
        madePuzzleGate = gate;
    }

    private volatile java.util.concurrent.CountDownLatch madePuzzleGate;

    Action newPuzzleAction() {
        return newPuzzleAction;
    }

    /**
     * Makes a puzzle and opens it; a refusal shows the generator's message (Swing thread). The
     * generator runs on the "navora-generator" thread, so the engine thread goes on drawing and
     * playing; only the writing and opening of the made puzzle go back to it. The action stays
     * disabled until then.
     */
    void newPuzzle(int rows, int cols, int[] fleet, int level, long seed) {
        if (!newPuzzleAction.isEnabled()) return;
        newPuzzleAction.setEnabled(false);
        lastGeneration = null;
        generatingStatus = generatingWords(rows, cols, level);
        showStatus();
        Thread generator = new Thread(() -> {
            long framesBefore = loop.framesDrawn();
            long start = System.nanoTime();
            CoreSession.Made made = makeOrSayWhy(rows, cols, fleet, level, seed);
            double seconds = (System.nanoTime() - start) / 1e9;
            long framesDrawn = loop.framesDrawn() - framesBefore;
            System.out.printf(java.util.Locale.ROOT,
                    "new puzzle %dx%d level %d: the generator took %.0f ms; %d frames drawn meanwhile%n",
                    rows, cols, level, seconds * 1000, framesDrawn);
            java.util.concurrent.CountDownLatch gate = madePuzzleGate;
            if (gate != null) {
                try {
                    gate.await();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
            loop.post(s -> {
                CoreSession.Generated kept = s.keepMadePuzzle(made);
                if (kept.error == null) clearHint();
                refreshStateOnEngine(s);
                SwingUtilities.invokeLater(() -> {
                    generatingStatus = null;
                    newPuzzleAction.setEnabled(true);
                    showStatus();
                    refreshStatus();
                    lastGeneration = new GenerationReport(kept.error, seconds, framesDrawn);
                    if (kept.error != null) {
                        JOptionPane.showMessageDialog(frame, kept.error, "No puzzle made", JOptionPane.ERROR_MESSAGE);
                    } else {
                        panel.showToast("New puzzle: " + kept.name);
                    }
                });
            });
        }, "navora-generator");
        // A window closed meanwhile does not wait for the generator.
        generator.setDaemon(true);
        generator.start();
    }

    /** The generator's puzzle; a failure of the call itself is said like a refusal, so the action comes back. */
    private static CoreSession.Made makeOrSayWhy(int rows, int cols, int[] fleet, int level, long seed) {
        try {
            return CoreSession.makePuzzle(rows, cols, fleet, level, seed);
        } catch (RuntimeException e) {
            return new CoreSession.Made(rows, cols, 0, seed, fleet, null, "the generator failed: " + e.getMessage());
        }
    }

    /** The bundled puzzles, then the catalogue's under a menu of its own. */
    private void fillChooser() {
        choose.removeAll();
        for (PuzzleCatalog.Bundled bundled : catalog.bundled()) choose.add(chooserItem(bundled));
        java.nio.file.Path dir = catalog.catalogDir();
        if (dir == null) return;
        JMenu listed = new JMenu("Catalogue: " + dir.getFileName());
        for (PuzzleCatalog.Bundled entry : catalog.catalogued()) listed.add(chooserItem(entry));
        if (listed.getItemCount() == 0) {
            JMenuItem none = new JMenuItem("(no puzzles in " + dir + ")");
            none.setEnabled(false);
            listed.add(none);
        }
        choose.addSeparator();
        choose.add(listed);
    }

    private JMenuItem chooserItem(PuzzleCatalog.Bundled entry) {
        JMenuItem item = new JMenuItem(entry.name);
        item.addActionListener(e -> openPuzzle(entry.document.toString()));
        return item;
    }

    JMenu chooser() {
        return choose;
    }

    private void chooseCatalog() {
        JFileChooser chooser = new JFileChooser(catalog.catalogDir() == null ? null : catalog.catalogDir().toFile());
        chooser.setDialogTitle("A catalogue directory (navora-gen --batch N --dir DIR)");
        chooser.setFileSelectionMode(JFileChooser.DIRECTORIES_ONLY);
        if (chooser.showOpenDialog(frame) != JFileChooser.APPROVE_OPTION) return;
        java.nio.file.Path dir = chooser.getSelectedFile().toPath().toAbsolutePath();
        catalog.setCatalogDir(dir);
        settings.setCatalog(dir.toString());
        fillChooser();
        panel.showToast(catalog.catalogued().size() + " puzzles in " + dir.getFileName());
    }

    // --- actions -----------------------------------------------------------------------

    private Action action(String name, KeyStroke key, Consumer<CoreSession> task) {
        Action action = new AbstractAction(name) {
            @Override
            public void actionPerformed(ActionEvent e) {
                loop.post(task);
            }
        };
        action.putValue(Action.ACCELERATOR_KEY, key);
        return action;
    }

    private Action confirmed(String name, KeyStroke key, String question, Consumer<CoreSession> task) {
        Action action = new AbstractAction(name) {
            @Override
            public void actionPerformed(ActionEvent e) {
                int answer = JOptionPane.showConfirmDialog(frame, question, name.replace("…", ""),
                        JOptionPane.OK_CANCEL_OPTION, JOptionPane.QUESTION_MESSAGE);
                if (answer == JOptionPane.OK_OPTION) loop.post(task);
            }
        };
        action.putValue(Action.ACCELERATOR_KEY, key);
        return action;
    }

    private static JButton button(Action action) {
        JButton button = new JButton(action);
        button.setFocusable(false);
        button.setMaximumSize(new java.awt.Dimension(Integer.MAX_VALUE, button.getPreferredSize().height));
        return button;
    }

    private void showPencil(boolean on) {
        pencilButton.setSelected(on);
        pencilItem.setSelected(on);
    }

    private void openDocument() {
        JFileChooser chooser = new JFileChooser();
        chooser.setDialogTitle("Open a puzzle document");
        chooser.setFileFilter(new FileNameExtensionFilter("Puzzle documents (*.xml)", "xml"));
        if (chooser.showOpenDialog(frame) == JFileChooser.APPROVE_OPTION) {
            openPuzzle(chooser.getSelectedFile().getAbsolutePath());
        }
    }

    void openPuzzle(String named) {
        loop.post(s -> {
            String problem = s.openPuzzle(named);
            if (problem == null) clearHint();
            SwingUtilities.invokeLater(() -> {
                if (problem != null) {
                    JOptionPane.showMessageDialog(frame, problem, "Cannot open the puzzle", JOptionPane.ERROR_MESSAGE);
                }
            });
            refreshStateOnEngine(s);
        });
    }

    private void rotate() {
        java.awt.Dimension size = panel.getSize();
        resizePanel(size.height, size.width);
        settings.setDevice(HostDevice.get().profile().name, !settings.getRotated());
    }

    private void chooseProfile(HostDevice.Profile profile) {
        settings.setDevice(profile.name, false);
        resizePanel(profile.width, profile.height);
        if (profile != HostDevice.get().profile()) {
            panel.showToast("Density and tablet layout follow at the next start");
        }
    }

    private void resizePanel(int width, int height) {
        panel.setPreferredSize(new java.awt.Dimension(width, height));
        frame.pack();
    }

    void close() {
        if (closing) return;
        closing = true;
        frame.setTitle("Navora — saving");
        // Documents are written on the engine thread before the window goes.
        new Thread(() -> {
            loop.stop();
            SwingUtilities.invokeLater(() -> {
                frame.dispose();
                onClosed.run();
            });
        }, "navora-close").start();
    }

    /** Runs on the Swing thread once the documents are written and the window is gone. */
    void setOnClosed(Runnable onClosed) {
        this.onClosed = onClosed;
    }

    boolean isClosing() {
        return closing;
    }

    // --- status line ---------------------------------------------------------------------

    private void refreshState() {
        loop.post(this::refreshStateOnEngine);
    }

    private void refreshStateOnEngine(CoreSession s) {
        java.util.Map<String, Object> state = s.state();
        String name = state.get("name") instanceof String ? (String) state.get("name") : "";
        String id = state.get("id") instanceof String ? (String) state.get("id") : "";
        boolean canUndo = s.hasUndo();
        boolean canRedo = s.hasRedo();
        boolean pencilOn = s.isPencilMarks();
        SwingUtilities.invokeLater(() -> {
            puzzleName = name.isEmpty() ? id : name;
            frame.setTitle(puzzleName.isEmpty() ? "Navora" : "Navora — " + puzzleName);
            undo.setEnabled(canUndo);
            redo.setEnabled(canRedo);
            showPencil(pencilOn);
        });
    }

    private void refreshStatus() {
        if (closing) return;
        loop.post(s -> {
            long seconds = s.playTime();
            boolean solved = s.isSolved();
            boolean paused = s.isPaused();
            SwingUtilities.invokeLater(() -> {
                puzzleStatus = (puzzleName.isEmpty() ? "No puzzle" : puzzleName) + "   ·   "
                        + clock(seconds) + (solved ? "   ·   solved" : "") + (paused ? "   ·   paused" : "");
                showStatus();
            });
        });
    }

    /**
     * The status line (Swing thread): a puzzle being made and a hint showing each keep their
     * words while they last, both at once when both apply; else the puzzle and its clock.
     */
    private void showStatus() {
        StringBuilder text = new StringBuilder();
        if (generatingStatus != null) text.append(generatingStatus);
        if (hintStatus != null) text.append(text.length() == 0 ? "" : "\n").append(hintStatus);
        String words = text.length() == 0 ? puzzleStatus : text.toString();
        if (!words.equals(status.getText())) status.setText(words);
        status.setToolTipText(hintStatus != null ? words : null);
    }

    static String clock(long seconds) {
        long s = Math.max(0, seconds);
        return s >= 3600 ? String.format("%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60)
                : String.format("%d:%02d", s / 60, s % 60);
    }

    private static int menuMask() {
        return Toolkit.getDefaultToolkit().getMenuShortcutKeyMaskEx();
    }

    static List<String> shortcuts() {
        return List.of("Click a cell: water, again: ship, again: empty",
                "Hold a cell, then drag: paint a run of ships along one line",
                "Drag from a cell: paint the next value along the way",
                "Click a row's or column's number: fill its empty cells with water",
                "Hold a ship of the panel and drag it onto the board to place it",
                "Ctrl + drag: a second finger mirrored around where the first came down (pinch)",
                "Ctrl + Shift + drag: a second finger beside the first (two-finger pan)",
                "",
                "Ctrl+Z undo", "Ctrl+Y redo", "Ctrl+H hint", "Ctrl+E check", "Ctrl+P pencil marks", "Ctrl+N restart",
                "Ctrl+Shift+S show solution", "Ctrl+Shift+N new puzzle", "Ctrl+O open", "Ctrl+R rotate", "Ctrl+Q quit");
    }

}

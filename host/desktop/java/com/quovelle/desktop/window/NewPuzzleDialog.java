package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import java.awt.Component;
import java.awt.GridBagConstraints;
import java.awt.GridBagLayout;
import javax.swing.ButtonGroup;
import javax.swing.JComboBox;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.JRadioButton;
import javax.swing.JSpinner;
import javax.swing.JTextField;
import javax.swing.SpinnerNumberModel;
import javax.swing.SwingUtilities;
import javax.swing.event.DocumentEvent;
import javax.swing.event.DocumentListener;

/**
 * The "New puzzle…" dialog: size, level, the fleet (the size's default, or ship lengths typed)
 * and an optional seed. A new one for each time it is asked; it starts from the size, level
 * and fleet asked last, in this run or an earlier one (kept in the host's settings). Swing
 * thread.
 */
final class NewPuzzleDialog {
    static final String[] LEVEL_NAMES = {"1 — very easy", "2 — easy", "3 — medium", "4 — hard"};

    /** What the player asked for; a null fleet is the size's default. */
    record Request(int rows, int cols, int[] fleet, int level, long seed) {}

    /** The answer a field gave: its value, or that it cannot be read and the dialog asks again. */
    private record Answer<T>(T value, boolean readable) {}

    static final int MIN_SIDE = 6;
    static final int MAX_SIDE = 30;
    static final int DEFAULT_SIDE = 10;
    static final int DEFAULT_LEVEL = 2;

    private final JSpinner rows = new JSpinner(new SpinnerNumberModel(DEFAULT_SIDE, MIN_SIDE, MAX_SIDE, 1));
    private final JSpinner cols = new JSpinner(new SpinnerNumberModel(DEFAULT_SIDE, MIN_SIDE, MAX_SIDE, 1));
    private final JComboBox<String> level = new JComboBox<>(LEVEL_NAMES);
    private final JRadioButton defaultFleet = new JRadioButton("", true);
    private final JRadioButton typedFleet = new JRadioButton("Ship lengths");
    private final JTextField lengths = new JTextField(12);
    private final JTextField seed = new JTextField(10);

    /** Where the last request is kept for the next dialog, in this run and the next ones. */
    private final HostSettings settings;

    NewPuzzleDialog(HostSettings settings) {
        this.settings = settings;
        level.setSelectedIndex(DEFAULT_LEVEL - 1);
        HostSettings.NewPuzzleChoice before = settings.getNewPuzzle(MIN_SIDE, MAX_SIDE, LEVEL_NAMES.length);
        if (before != null) {
            rows.setValue(before.rows());
            cols.setValue(before.cols());
            level.setSelectedIndex(before.level() - 1);
        }
        ButtonGroup fleetChoice = new ButtonGroup();
        fleetChoice.add(defaultFleet);
        fleetChoice.add(typedFleet);
        lengths.setToolTipText("Whole numbers separated by commas, longest first, e.g. 4, 3, 3, 2, 2, 2, 1, 1, 1, 1");
        rows.addChangeListener(e -> showDefaultWhole());
        cols.addChangeListener(e -> showDefaultWhole());
        lengths.getDocument().addDocumentListener(typingChoosesLengths());
        showDefault();
        if (before != null && before.fleet() != null) {
            lengths.setText(shipList(before.fleet()));
            typedFleet.setSelected(true);
        }
        seed.setToolTipText("A whole number makes the same puzzle again; empty: a new one each time");
    }

    /** Shows the dialog until its answers can be read; null when the player cancels. */
    Request ask(JFrame frame) {
        JPanel form = form();
        while (true) {
            int answer = JOptionPane.showConfirmDialog(frame, form, "New puzzle", JOptionPane.OK_CANCEL_OPTION,
                    JOptionPane.PLAIN_MESSAGE);
            if (answer != JOptionPane.OK_OPTION) return null;
            Answer<int[]> fleet = fleet(frame);
            if (!fleet.readable()) continue;
            Answer<Long> seedValue = seed(frame);
            if (!seedValue.readable()) continue;
            Request request = new Request((Integer) rows.getValue(), (Integer) cols.getValue(), fleet.value(),
                    level.getSelectedIndex() + 1, seedValue.value());
            settings.setNewPuzzle(new HostSettings.NewPuzzleChoice(request.rows(), request.cols(), request.level(),
                    request.fleet()));
            return request;
        }
    }

    /** The default follows the size shown; typing lengths chooses them. */
    private void showDefault() {
        int r = (Integer) rows.getValue(), c = (Integer) cols.getValue();
        int[] fleet = CoreSession.defaultFleet(r, c);
        defaultFleet.setText(defaultFleetLabel(r, c, fleet));
        if (!typedFleet.isSelected()) lengths.setText(shipList(fleet));
    }

    /** The dialog grows with the default's words, so they show whole. */
    private void showDefaultWhole() {
        showDefault();
        java.awt.Window dialog = SwingUtilities.getWindowAncestor(defaultFleet);
        if (dialog != null) dialog.pack();
    }

    private DocumentListener typingChoosesLengths() {
        return new DocumentListener() {
            @Override
            public void insertUpdate(DocumentEvent e) {
                if (lengths.isFocusOwner()) typedFleet.setSelected(true);
            }

            @Override
            public void removeUpdate(DocumentEvent e) {
                insertUpdate(e);
            }

            @Override
            public void changedUpdate(DocumentEvent e) {}
        };
    }

    /** Two columns: each field beside its label. */
    private JPanel form() {
        JPanel form = new JPanel(new GridBagLayout());
        GridBagConstraints at = new GridBagConstraints();
        at.insets = new java.awt.Insets(3, 4, 3, 4);
        at.anchor = GridBagConstraints.WEST;
        at.fill = GridBagConstraints.HORIZONTAL;
        Object[][] layout = {
            {new JLabel("Rows"), rows}, {new JLabel("Columns"), cols}, {new JLabel("Level"), level},
            {new JLabel("Fleet"), defaultFleet}, {typedFleet, lengths}, {new JLabel("Seed (optional)"), seed}};
        for (int y = 0; y < layout.length; y++) {
            at.gridy = y;
            at.gridx = 0;
            at.weightx = 0;
            form.add((Component) layout[y][0], at);
            at.gridx = 1;
            at.weightx = 1;
            form.add((Component) layout[y][1], at);
        }
        return form;
    }

    /** The typed ship lengths, or the default (null); unreadable lengths say so. */
    private Answer<int[]> fleet(JFrame frame) {
        if (!typedFleet.isSelected()) return new Answer<>(null, true);
        int[] fleet = CoreSession.shipLengths(lengths.getText());
        if (fleet == null) {
            JOptionPane.showMessageDialog(frame, "The ship lengths are whole numbers separated by commas.",
                    "New puzzle", JOptionPane.ERROR_MESSAGE);
        }
        return new Answer<>(fleet, fleet != null);
    }

    /** The seed typed, or a new one when the field is empty; an unreadable seed says so. */
    private Answer<Long> seed(JFrame frame) {
        String seedText = seed.getText().trim();
        if (seedText.isEmpty()) {
            return new Answer<>(java.util.concurrent.ThreadLocalRandom.current().nextLong(1, 1_000_000_000L), true);
        }
        try {
            return new Answer<>(Long.parseLong(seedText), true);
        } catch (NumberFormatException e) {
            JOptionPane.showMessageDialog(frame, "The seed is a whole number (or empty).", "New puzzle",
                    JOptionPane.ERROR_MESSAGE);
            return new Answer<>(null, false);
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
}

package com.quovelle.desktop.window;

import java.util.function.BooleanSupplier;
import javax.swing.BorderFactory;
import javax.swing.JLabel;
import javax.swing.JTextArea;
import javax.swing.SwingUtilities;

/**
 * The window's status line: the puzzle, its play time, whether it is solved and, when the last
 * save failed, why; a puzzle being made and a hint showing each keep their words there while
 * they last. Swing thread, except where a method says otherwise.
 */
final class StatusLine {
    static final int LINES = 4;

    /**
     * Wrapped at words, four lines high whatever it says: a hint's explanation is longer than a
     * board is wide, and a puzzle being made says so above it. A fixed height keeps the board's
     * surface its size when the words change.
     */
    private final JTextArea text = new JTextArea(" ", LINES, 20) {
        private static final long serialVersionUID = 1L;

        @Override
        public java.awt.Dimension getPreferredSize() {
            java.awt.Dimension size = super.getPreferredSize();
            java.awt.Insets insets = getInsets();
            return new java.awt.Dimension(size.width, LINES * getRowHeight() + insets.top + insets.bottom);
        }
    };
    private final EngineLoop loop;
    private final BooleanSupplier closing;
    private String puzzleName = "";
    /** The hint's words while its marks show (its page's, and all of them), else null. */
    private String hintWords;
    private String hintWhole;
    /** "Generating a R × C puzzle of level L…" while the generator thread runs, else null. */
    private String generatingWords;
    /** The puzzle, its play time and whether it is solved. */
    private String puzzleWords = " ";

    StatusLine(EngineLoop loop, BooleanSupplier closing) {
        this.loop = loop;
        this.closing = closing;
    }

    JTextArea component() {
        return text;
    }

    /** Reads like a label, wraps like a paragraph. */
    void style() {
        text.setBorder(BorderFactory.createEmptyBorder(3, 8, 3, 8));
        text.setEditable(false);
        text.setFocusable(false);
        text.setLineWrap(true);
        text.setWrapStyleWord(true);
        text.setOpaque(false);
        text.setFont(new JLabel().getFont());
    }

    String text() {
        return text.getText();
    }

    String puzzleName() {
        return puzzleName;
    }

    void setPuzzleName(String name) {
        puzzleName = name;
    }

    void setHintWords(String words, String whole) {
        hintWords = words;
        hintWhole = whole;
    }

    void setGeneratingWords(String words) {
        generatingWords = words;
    }

    /** Asks the engine thread for the play time and shows it with the puzzle. */
    void refresh() {
        if (closing.getAsBoolean()) return;
        loop.post(s -> {
            long seconds = s.playTime();
            boolean solved = s.isSolved();
            boolean paused = s.isPaused();
            boolean pencil = s.isStarted() && s.isPencilMarks();
            String unsaved = s.saveError();
            SwingUtilities.invokeLater(() -> {
                puzzleWords = (puzzleName.isEmpty() ? "No puzzle" : puzzleName) + "   ·   "
                        + clock(seconds) + (solved ? "   ·   solved" : "") + (paused ? "   ·   paused" : "")
                        + (pencil && !solved ? "   ·   pencil marks on" : "")
                        + (unsaved.isEmpty() ? "" : "\nCould not save: " + withoutDirectories(unsaved));
                show();
            });
        });
    }

    /**
     * A puzzle being made and a hint showing each keep their words while they last, both at
     * once when both apply; else the puzzle and its clock.
     */
    void show() {
        StringBuilder words = new StringBuilder();
        if (generatingWords != null) words.append(generatingWords);
        if (hintWords != null) words.append(words.length() == 0 ? "" : "\n").append(hintWords);
        String shown = words.length() == 0 ? puzzleWords : words.toString();
        if (!shown.equals(text.getText())) text.setText(shown);
        text.setToolTipText(hintWords != null ? (generatingWords != null ? generatingWords + "\n" : "") + hintWhole : null);
    }

    /** "/a/b/save.xml: No space left on device" as "save.xml: No space left on device". */
    static String withoutDirectories(String reason) {
        int colon = reason.indexOf(": ");
        if (!reason.startsWith("/") || colon < 0) return reason;
        String path = reason.substring(0, colon);
        return path.substring(path.lastIndexOf('/') + 1) + reason.substring(colon);
    }

    static String clock(long seconds) {
        long s = Math.max(0, seconds);
        return s >= 3600 ? String.format("%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60)
                : String.format("%d:%02d", s / 60, s % 60);
    }
}

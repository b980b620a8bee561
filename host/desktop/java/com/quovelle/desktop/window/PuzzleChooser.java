package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import com.quovelle.desktop.session.PuzzleCatalog;
import com.quovelle.desktop.session.PuzzleLibrary;
import java.nio.file.Path;
import java.util.function.Consumer;
import javax.swing.JFileChooser;
import javax.swing.JFrame;
import javax.swing.JMenu;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;
import javax.swing.filechooser.FileNameExtensionFilter;

/**
 * Which puzzle plays: Game → Puzzles (the bundled puzzles, then a catalogue's), Open… (any
 * puzzle document) and the catalogue directory kept in the settings. Swing thread; the
 * opening itself runs on the engine thread.
 */
final class PuzzleChooser {
    private final JMenu menu = new JMenu("Puzzles");
    private final JFrame frame;
    private final FramePanel panel;
    private final EngineLoop loop;
    private final HintFlow hints;
    private final HostSettings settings;
    private final PuzzleCatalog catalog;
    /** Shows the opened puzzle's name, undo and pencil marks (engine thread). */
    private final Consumer<CoreSession> refreshState;

    PuzzleChooser(JFrame frame, FramePanel panel, EngineLoop loop, HintFlow hints, HostSettings settings,
                  PuzzleCatalog catalog, Consumer<CoreSession> refreshState) {
        this.frame = frame;
        this.panel = panel;
        this.loop = loop;
        this.hints = hints;
        this.settings = settings;
        this.catalog = catalog;
        this.refreshState = refreshState;
    }

    JMenu menu() {
        return menu;
    }

    /** The bundled puzzles, then the catalogue's under a menu of its own. */
    void fill() {
        menu.removeAll();
        for (PuzzleCatalog.Bundled bundled : catalog.bundled()) menu.add(item(bundled));
        Path dir = catalog.catalogDir();
        if (dir == null) return;
        JMenu listed = new JMenu("Catalogue: " + dir.getFileName());
        for (PuzzleCatalog.Bundled entry : catalog.catalogued()) listed.add(item(entry));
        if (listed.getItemCount() == 0) {
            JMenuItem none = new JMenuItem("(no puzzles in " + dir + ")");
            none.setEnabled(false);
            listed.add(none);
        }
        menu.addSeparator();
        menu.add(listed);
    }

    private JMenuItem item(PuzzleCatalog.Bundled entry) {
        JMenuItem item = new JMenuItem(entry.name());
        item.addActionListener(e -> open(entry.document().toString()));
        return item;
    }

    /**
     * Game → My puzzles…: every bundled, imported, generated and catalogued puzzle by its title,
     * with size, level, progress and play time, most recently played first; any of them opens.
     */
    void showMyPuzzles() {
        loop.post(s -> {
            java.util.List<PuzzleLibrary.Entry> entries = s.myPuzzles();
            SwingUtilities.invokeLater(() -> myPuzzlesDialog(entries));
        });
    }

    private void myPuzzlesDialog(java.util.List<PuzzleLibrary.Entry> entries) {
        String[] columns = {"Puzzle", "Size", "Level", "Score", "Progress", "Time"};
        Object[][] rows = new Object[entries.size()][];
        for (int i = 0; i < entries.size(); i++) {
            PuzzleLibrary.Entry e = entries.get(i);
            rows[i] = new Object[] {e.title(), e.rows() + " × " + e.cols(), e.level() > 0 ? LEVELS[Math.min(e.level(), 4)] : "",
                e.score() != null ? Integer.toString(e.score()) : "no grade", e.progress(), e.lastPlayed() > 0 ? StatusLine.clock(e.playSeconds()) : ""};
        }
        javax.swing.JTable table = new javax.swing.JTable(new javax.swing.table.DefaultTableModel(rows, columns) {
            private static final long serialVersionUID = 1L;

            @Override
            public boolean isCellEditable(int row, int column) {
                return false;
            }
        });
        table.setSelectionMode(javax.swing.ListSelectionModel.SINGLE_SELECTION);
        if (!entries.isEmpty()) table.setRowSelectionInterval(0, 0);
        javax.swing.JDialog dialog = new javax.swing.JDialog(frame, "My puzzles", true);
        Runnable openSelected = () -> {
            int row = table.getSelectedRow();
            if (row < 0) return;
            dialog.dispose();
            open(entries.get(row).open());
        };
        table.addMouseListener(new java.awt.event.MouseAdapter() {
            @Override
            public void mouseClicked(java.awt.event.MouseEvent e) {
                if (e.getClickCount() == 2) openSelected.run();
            }
        });
        javax.swing.JButton openButton = new javax.swing.JButton("Open");
        openButton.addActionListener(e -> openSelected.run());
        javax.swing.JButton cancel = new javax.swing.JButton("Cancel");
        cancel.addActionListener(e -> dialog.dispose());
        javax.swing.JPanel buttons = new javax.swing.JPanel();
        buttons.add(openButton);
        buttons.add(cancel);
        dialog.getRootPane().setDefaultButton(openButton);
        dialog.getContentPane().add(new javax.swing.JScrollPane(table), java.awt.BorderLayout.CENTER);
        dialog.getContentPane().add(buttons, java.awt.BorderLayout.SOUTH);
        dialog.setSize(560, 360);
        dialog.setLocationRelativeTo(frame);
        dialog.setVisible(true);
    }

    private static final String[] LEVELS = {"", "very easy", "easy", "medium", "hard"};

    /** Game → Catalogue directory…: lists the directory chosen and keeps it for the next runs. */
    void chooseCatalog() {
        JFileChooser chooser = new JFileChooser(catalog.catalogDir() == null ? null : catalog.catalogDir().toFile());
        chooser.setDialogTitle("A catalogue directory (navora-gen --batch N --dir DIR)");
        chooser.setFileSelectionMode(JFileChooser.DIRECTORIES_ONLY);
        if (chooser.showOpenDialog(frame) != JFileChooser.APPROVE_OPTION) return;
        Path dir = chooser.getSelectedFile().toPath().toAbsolutePath();
        catalog.setCatalogDir(dir);
        settings.setCatalog(dir.toString());
        fill();
        panel.showToast(catalog.catalogued().size() + " puzzles in " + dir.getFileName());
    }

    /** Game → Open…: any puzzle document. */
    void openDocument() {
        JFileChooser chooser = new JFileChooser();
        chooser.setDialogTitle("Open a puzzle document");
        chooser.setFileFilter(new FileNameExtensionFilter("Puzzle documents (*.xml)", "xml"));
        if (chooser.showOpenDialog(frame) == JFileChooser.APPROVE_OPTION) {
            open(chooser.getSelectedFile().getAbsolutePath());
        }
    }

    /** Opens a bundled puzzle, an identity or a document on the engine thread; a problem is shown. */
    void open(String named) {
        loop.post(s -> {
            String problem = s.openPuzzle(named);
            if (problem == null) hints.clear();
            SwingUtilities.invokeLater(() -> {
                if (problem != null) {
                    JOptionPane.showMessageDialog(frame, problem, "Cannot open the puzzle", JOptionPane.ERROR_MESSAGE);
                }
            });
            refreshState.accept(s);
        });
    }
}

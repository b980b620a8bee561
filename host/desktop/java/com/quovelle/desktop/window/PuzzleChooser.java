package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import com.quovelle.desktop.session.HostSettings;
import com.quovelle.desktop.session.PuzzleCatalog;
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

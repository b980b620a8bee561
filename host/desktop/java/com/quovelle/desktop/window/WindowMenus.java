package com.quovelle.desktop.window;

import com.quovelle.desktop.device.HostDevice;
import com.quovelle.desktop.session.HostSettings;
import java.awt.event.KeyEvent;
import java.util.List;
import javax.swing.ButtonGroup;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JFrame;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.JRadioButtonMenuItem;

/** The window's menus: Game, Edit, Play, Settings, Device and Help (Swing thread). */
final class WindowMenus {
    private static final String[] SETTING_LABELS = {
        "Auto-fill water (fills the whole board at once, and again after Restart)", "Mark completed lines",
        "Left-handed", "Mark conflicts and given cells by shape"};

    private final JFrame frame;
    private final WindowActions actions;
    private final EngineLoop loop;
    private final HostSettings settings;

    WindowMenus(JFrame frame, WindowActions actions, EngineLoop loop, HostSettings settings) {
        this.frame = frame;
        this.actions = actions;
        this.loop = loop;
        this.settings = settings;
    }

    /** The menu bar; Game → Quit runs `quit`. */
    JMenuBar menuBar(PuzzleChooser chooser, Runnable quit) {
        JMenuBar menus = new JMenuBar();
        menus.add(game(chooser, quit));
        menus.add(edit());
        menus.add(play());
        menus.add(settingsMenu());
        menus.add(device());
        menus.add(help());
        return menus;
    }

    private JMenu game(PuzzleChooser chooser, Runnable quit) {
        JMenu game = new JMenu("Game");
        chooser.fill();
        game.add(new JMenuItem(actions.newPuzzle));
        JMenuItem mine = new JMenuItem("My puzzles…");
        mine.setAccelerator(WindowActions.key(KeyEvent.VK_L, 0));
        mine.addActionListener(e -> chooser.showMyPuzzles());
        game.add(mine);
        game.add(chooser.menu());
        game.add(new JMenuItem(actions.open));
        game.add(new JMenuItem(actions.chooseCatalog));
        game.addSeparator();
        game.add(new JMenuItem(actions.restart));
        game.add(new JMenuItem(actions.solution));
        game.addSeparator();
        JMenuItem quitItem = new JMenuItem("Quit");
        quitItem.setAccelerator(WindowActions.key(KeyEvent.VK_Q, 0));
        quitItem.addActionListener(e -> quit.run());
        game.add(quitItem);
        return game;
    }

    private JMenu edit() {
        JMenu edit = new JMenu("Edit");
        edit.add(new JMenuItem(actions.undo));
        edit.add(new JMenuItem(actions.redo));
        return edit;
    }

    private JMenu play() {
        JMenu play = new JMenu("Play");
        play.add(new JMenuItem(actions.hint));
        JMenuItem next = new JMenuItem(actions.hintNext);
        next.setText("Hint's next step");
        play.add(next);
        JMenuItem back = new JMenuItem(actions.hintBack);
        back.setText("Hint's step before");
        play.add(back);
        play.add(new JMenuItem(actions.check));
        play.add(actions.pencilItem);
        return play;
    }

    /** The player's settings, each written into the core on the engine thread. */
    private JMenu settingsMenu() {
        JMenu settingsMenu = new JMenu("Settings");
        for (int i = 0; i < HostSettings.PLAYER_SETTINGS.size(); i++) {
            String key = HostSettings.PLAYER_SETTINGS.get(i);
            JCheckBoxMenuItem item = new JCheckBoxMenuItem(SETTING_LABELS[i], settings.getBool(key));
            item.addActionListener(e -> {
                boolean on = item.isSelected();
                loop.post(s -> s.setSetting(key, on));
            });
            settingsMenu.add(item);
        }
        return settingsMenu;
    }

    private JMenu device() {
        JMenu device = new JMenu("Device");
        ButtonGroup profiles = new ButtonGroup();
        String current = HostDevice.get().profile().name();
        for (HostDevice.Profile profile : HostDevice.PROFILES) {
            JRadioButtonMenuItem item = new JRadioButtonMenuItem(profile.label(), profile.name().equals(current));
            item.addActionListener(e -> actions.chooseProfile(profile));
            profiles.add(item);
            device.add(item);
        }
        device.addSeparator();
        device.add(new JMenuItem(actions.rotate));
        return device;
    }

    private JMenu help() {
        JMenu help = new JMenu("Help");
        JMenuItem rules = new JMenuItem("Rules");
        rules.addActionListener(e -> JOptionPane.showMessageDialog(frame, String.join("\n", rules()),
                "Rules", JOptionPane.INFORMATION_MESSAGE));
        help.add(rules);
        JMenuItem keys = new JMenuItem("Mouse and keys");
        keys.addActionListener(e -> JOptionPane.showMessageDialog(frame, String.join("\n", shortcuts()),
                "Mouse and keys", JOptionPane.INFORMATION_MESSAGE));
        help.add(keys);
        return help;
    }

    /** The puzzle's rules, in a few lines. */
    static List<String> rules() {
        return List.of("A fleet of ships is hidden in the grid: the ships panel shows every ship and its length.",
                "Ships are straight lines of cells, across or down.",
                "No two ships touch, not even at a corner: water lies all round each one.",
                "The number beside a row or below a column counts the ship cells in that line.",
                "Some cells are given from the start (marked with a corner pin); they cannot change.",
                "Find every ship: the puzzle is solved when the grid matches the numbers and the fleet.");
    }

    static List<String> shortcuts() {
        return List.of("Click a cell: water, again: ship, again: empty",
                "Right click: water (again: empty); right drag: water along the way",
                "Hold a cell, then drag: paint a run of ships along one line",
                "Drag from a cell: paint the next value along the way",
                "Click a row's or column's number: fill its empty cells with water",
                "Drag a ship of the panel onto the board to place it",
                "Ctrl + drag: a second finger mirrored around where the first came down (pinch)",
                "Ctrl + Shift + drag: a second finger beside the first (two-finger pan)",
                "",
                "Arrows: move the cursor frame; Shift + arrows: carry the cell's value along",
                "Space: cycle the cell as a click does; W water, S ship, E (or Delete) empty",
                "",
                "Ctrl+Z undo", "Ctrl+Y redo", "Ctrl+H hint (Page Down, Page Up: its steps)", "Ctrl+E check", "Ctrl+P pencil marks",
                "Ctrl+N new puzzle", "Ctrl+L my puzzles", "Ctrl+Shift+R restart", "Ctrl+Shift+S show solution", "Ctrl+O open",
                "Ctrl+R rotate", "Ctrl+Q quit");
    }
}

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
    private static final String[] SETTING_LABELS = {"Auto-fill water", "Mark completed lines", "Left-handed"};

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
            JRadioButtonMenuItem item = new JRadioButtonMenuItem(profile.toString(), profile.name().equals(current));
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
        JMenuItem keys = new JMenuItem("Mouse and keys");
        keys.addActionListener(e -> JOptionPane.showMessageDialog(frame, String.join("\n", shortcuts()),
                "Mouse and keys", JOptionPane.INFORMATION_MESSAGE));
        help.add(keys);
        return help;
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

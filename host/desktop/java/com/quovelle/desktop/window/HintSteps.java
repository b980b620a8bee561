package com.quovelle.desktop.window;

import java.awt.GridLayout;
import java.awt.Insets;
import javax.swing.Action;
import javax.swing.BorderFactory;
import javax.swing.JButton;
import javax.swing.JPanel;

/**
 * Back and Next beside the status line while a hint shows in pages, one above the other so
 * the words keep their lines; hidden otherwise. Swing thread.
 */
final class HintSteps {
    private final JPanel panel = new JPanel(new GridLayout(2, 1, 0, 2));
    final JButton back;
    final JButton next;

    HintSteps(Action backAction, Action nextAction) {
        back = button(backAction);
        next = button(nextAction);
        panel.add(back);
        panel.add(next);
        panel.setBorder(BorderFactory.createEmptyBorder(3, 0, 3, 6));
        panel.setOpaque(false);
        panel.setVisible(false);
    }

    private static JButton button(Action action) {
        JButton button = new JButton(action);
        button.setFocusable(false);
        button.setMargin(new Insets(1, 8, 1, 8));
        return button;
    }

    JPanel component() {
        return panel;
    }

    void show(boolean stepped) {
        if (panel.isVisible() == stepped) return;
        panel.setVisible(stepped);
        panel.revalidate();
    }
}

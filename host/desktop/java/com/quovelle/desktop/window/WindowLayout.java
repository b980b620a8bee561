package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import java.awt.BorderLayout;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import javax.swing.JFrame;
import javax.swing.JToolBar;

/**
 * Where the window's parts go: the toolbar beside the board (so a phone-sized board keeps its
 * width), the status line below it; and what minimising, restoring and closing the window do.
 */
final class WindowLayout {
    private WindowLayout() {}

    static void layOut(JFrame frame, WindowActions actions, FramePanel panel, StatusLine status) {
        status.style();
        frame.getContentPane().add(toolbar(actions), BorderLayout.WEST);
        frame.getContentPane().add(panel, BorderLayout.CENTER);
        frame.getContentPane().add(status.component(), BorderLayout.SOUTH);
    }

    private static JToolBar toolbar(WindowActions actions) {
        JToolBar tools = new JToolBar(JToolBar.VERTICAL);
        tools.setFloatable(false);
        tools.add(WindowActions.button(actions.undo));
        tools.add(WindowActions.button(actions.redo));
        tools.addSeparator();
        tools.add(WindowActions.button(actions.hint));
        tools.add(WindowActions.button(actions.check));
        actions.pencilButton.setAction(actions.pencil);
        actions.pencilButton.setFocusable(false);
        actions.pencilButton.setMaximumSize(new java.awt.Dimension(Integer.MAX_VALUE, actions.pencilButton.getPreferredSize().height));
        tools.add(actions.pencilButton);
        tools.addSeparator();
        tools.add(WindowActions.button(actions.restart));
        tools.add(WindowActions.button(actions.solution));
        return tools;
    }

    /** Minimising pauses the game, restoring resumes it; closing runs `close`. */
    static void followLifecycle(JFrame frame, EngineLoop loop, Runnable close) {
        frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                close.run();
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
    }
}

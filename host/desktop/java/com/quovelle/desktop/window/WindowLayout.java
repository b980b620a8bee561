package com.quovelle.desktop.window;

import com.quovelle.desktop.session.CoreSession;
import java.awt.BorderLayout;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import javax.swing.JFrame;
import javax.swing.JPanel;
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
        frame.getContentPane().add(south(status, actions.hintSteps), BorderLayout.SOUTH);
    }

    /**
     * The status line with a hint's Back and Next beside it (while they show), as high as the
     * status line alone so the board keeps its size when they come and go.
     */
    private static JPanel south(StatusLine status, HintSteps steps) {
        JPanel south = new JPanel(new BorderLayout()) {
            private static final long serialVersionUID = 1L;

            @Override
            public java.awt.Dimension getPreferredSize() {
                java.awt.Dimension size = super.getPreferredSize();
                return new java.awt.Dimension(size.width, status.component().getPreferredSize().height);
            }
        };
        south.setOpaque(false);
        south.add(status.component(), BorderLayout.CENTER);
        south.add(steps.component(), BorderLayout.EAST);
        return south;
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

#pragma once

// Acts on the program's modal dialogs in tests, as MessageBoxScript answers
// message boxes: a modal dialog runs its own event loop, so the test queues
// what to do first and then makes the gesture that opens the dialog.
//
//     ModalDialogScript<CCodeEditDlg> script({ [](CCodeEditDlg& dialog) {
//         QTest::keyClicks(dialog.Editor(), QStringLiteral("x++;"));
//         QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
//     } });
//     QTest::mouseDClick(view, Qt::LeftButton, {}, blockCentre);
//     EXPECT_EQ(script.Opened(), 1);

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

template <typename Dialog> class ModalDialogScript {
public:
    using Action = std::function<void(Dialog&)>;

    /// The n-th dialog that opens gets actions[n], which must close it;
    /// a dialog left open fails the test and is rejected, so a test never
    /// waits for a user. Dialogs beyond the list are rejected too.
    explicit ModalDialogScript(std::vector<Action> actions)
        : m_actions(std::move(actions))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    ModalDialogScript(const ModalDialogScript&) = delete;
    ModalDialogScript& operator=(const ModalDialogScript&) = delete;

    int Opened() const { return m_opened; }

private:
    static Dialog* OpenDialog()
    {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            return dialog;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            auto* dialog = qobject_cast<Dialog*>(window);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    void Poll()
    {
        // An action may open a message box, whose loop polls here too.
        if (m_acting)
            return;
        Dialog* dialog = OpenDialog();
        if (!dialog || dialog == m_handled)
            return;
        m_handled = dialog;
        const size_t index = size_t(m_opened++);
        m_acting = true;
        if (index < m_actions.size())
            m_actions[index](*dialog);
        else
            ADD_FAILURE() << "dialog " << index << " opened, but the script has no action for it";
        m_acting = false;
        if (m_handled && m_handled->isVisible()) {
            ADD_FAILURE() << "dialog " << index << " is still open after its action";
            m_handled->done(QDialog::Rejected);
        }
    }

    std::vector<Action> m_actions;
    QPointer<Dialog> m_handled;
    int m_opened = 0;
    bool m_acting = false;
    QTimer m_timer;
};

#pragma once

// Answers the program's message boxes in tests.
//
// A message box runs its own modal event loop, so a test cannot click it
// after the call that shows it. The pattern: queue the click first, then
// run the code that opens the box; the queued function runs inside the
// box's loop.
//
//     QTimer::singleShot(0, [] {
//         auto* box = qobject_cast<CBlackMessageBox*>(QApplication::activeModalWidget());
//         QTest::mouseClick(box->Button(MessageBox::IdNo), Qt::LeftButton);
//     });
//     const int answer = DarkMessageBox(...);
//
// MessageBoxScript does this for every box that opens while it lives:
//
//     MessageBoxScript script({ MessageBox::IdYes });
//     RunCodeThatAsks();
//     EXPECT_EQ(script.Seen().at(0).heading, ...);

#include "darkkit/blackmessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

class MessageBoxScript {
public:
    struct Box {
        QString caption;
        QString heading;
        QString body;
        /// Button captions, left to right.
        QStringList buttons;
        /// The result the script answered with.
        int answer = 0;
    };

    /// The n-th box that opens is answered with answers[n]; boxes beyond the
    /// list get their default button (the first of the set: OK, Yes, ...).
    explicit MessageBoxScript(std::vector<int> answers = {})
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    const std::vector<Box>& Seen() const { return m_seen; }

private:
    static CBlackMessageBox* OpenBox()
    {
        if (auto* box = qobject_cast<CBlackMessageBox*>(QApplication::activeModalWidget()))
            return box;
        // Not every platform reports the modal window at once; a visible
        // box among the top-level windows is as good.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            auto* box = qobject_cast<CBlackMessageBox*>(window);
            if (box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    void Poll()
    {
        CBlackMessageBox* box = OpenBox();
        if (!box || box == m_answering)
            return;
        m_answering = box;

        Box seen;
        seen.caption = box->windowTitle();
        seen.heading = box->Heading();
        seen.body = box->Body();
        const auto buttons = box->Buttons();
        for (QAbstractButton* button : buttons)
            seen.buttons.append(button->text());

        const std::size_t index = m_seen.size();
        QAbstractButton* target = box->DefaultButton();
        if (index < m_answers.size()) {
            if (QAbstractButton* wanted = box->Button(m_answers[index]))
                target = wanted;
            else
                ADD_FAILURE() << "message box " << index << " has no button for result " << m_answers[index] << ": "
                              << seen.buttons.join(QLatin1Char(' ')).toStdString();
        }
        for (int result = MessageBox::IdOk; result <= MessageBox::IdNo; ++result) {
            if (box->Button(result) == target)
                seen.answer = result;
        }
        m_seen.push_back(seen);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    std::vector<int> m_answers;
    std::vector<Box> m_seen;
    QPointer<CBlackMessageBox> m_answering;
    QTimer m_timer;
};

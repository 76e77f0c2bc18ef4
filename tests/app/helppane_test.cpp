/*
 * Tests for the help pane. A fixture builds a scratch program folder with a help folder and one
 * Plugins page, each page holding its own relative path as text, points the program folder there
 * and then builds a fresh pane. Parameterised suites check three things: how a requested name maps
 * to a file or falls back to the index, how HandleLink sorts link text among the system, commands,
 * the manual and pages, and what a real click on a rendered link does. A last test clicks every
 * link on the shipped help pages.
 */
#include "apptestsupport.h"
#include "darkkit/commandids.h"
#include "panels/helppanedlg.h"

#include "../support/helplinkclick.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

namespace {

/// A program folder of its own with a few pages, so the rules are checked
/// against known files.
class HelpPane : public AppTest {
protected:
    // The pages and the program folder are in place before the pane is made, because
    // StartsOnTheIndexPage expects a new pane to show help/index.htm straight away.
    void SetUp() override
    {
        AppTest::SetUp();
        QDir(m_scratch.path()).mkpath(QStringLiteral("help"));
        QDir(m_scratch.path()).mkpath(QStringLiteral("Plugins"));
        // Each page's body is its own relative path, so a test can tell which file is shown by
        // searching the browser's plain text. X.HTM.html exists for the upper-case extension case.
        for (const char* page : { "help/index.htm", "help/abc.html", "help/page.htm", "help/X.HTM.html",
                 "help/full.html", "Plugins/tool.html" }) {
            QFile file(Scratch(QString::fromLatin1(page)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<p>");
            file.write(page);
            file.write("</p>");
        }
        SetProgramFolder(m_scratch.path());
        m_pane = std::make_unique<CHelpPaneDlg>();
    }

    // Builds the absolute path that CurrentPage is compared with. For example, "help/abc.html"
    // becomes the scratch path followed by "/help/abc.html".
    QString Path(const char* relative) const { return m_scratch.path() + QLatin1Char('/') + QLatin1String(relative); }

    std::unique_ptr<CHelpPaneDlg> m_pane;
};

TEST_F(HelpPane, StartsOnTheIndexPage)
{
    EXPECT_EQ(m_pane->CurrentPage(), Path("help/index.htm"));
    EXPECT_TRUE(m_pane->Browser()->toPlainText().contains(QStringLiteral("help/index.htm")));
}

// request is what ShowPage receives; shown is the relative path that must be current afterwards.
struct PageCase {
    const char* request;
    const char* shown;
};

class HelpPageRules : public HelpPane, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HelpPageRules, FindTheFileOrFallBackToTheIndex)
{
    m_pane->ShowPage(QString::fromLatin1(GetParam().request));
    EXPECT_EQ(m_pane->CurrentPage(), Path(GetParam().shown));
    EXPECT_TRUE(m_pane->Browser()->toPlainText().contains(QString::fromLatin1(GetParam().shown)));
}

// With no recognised extension, ".html" is appended, so "abc" gives abc.html and "X.HTM" gives
// X.HTM.html. "page.HTM" would likewise need page.HTM.html, which does not exist, so the index is
// shown.
INSTANTIATE_TEST_SUITE_P(Cases, HelpPageRules,
    ::testing::Values(PageCase{ "abc", "help/abc.html" }, PageCase{ "page.htm", "help/page.htm" },
        PageCase{ "full.html", "help/full.html" },
        // The extension test is case-sensitive.
        PageCase{ "X.HTM", "help/X.HTM.html" }, PageCase{ "Plugins/tool", "Plugins/tool.html" },
        PageCase{ "missing", "help/index.htm" }, PageCase{ "page.HTM", "help/index.htm" }));

// Two loads are expected. "abc" loads once and its repeat loads nothing. "missing" falls back to
// the index, which is a change. "also-missing" falls back to the index again, which is already
// current.
TEST_F(HelpPane, TheSamePageIsNotLoadedTwice)
{
    QSignalSpy loads(m_pane->Browser(), &QTextBrowser::sourceChanged);
    m_pane->ShowPage(QStringLiteral("abc"));
    m_pane->ShowPage(QStringLiteral("abc"));
    m_pane->ShowPage(QStringLiteral("missing"));
    m_pane->ShowPage(QStringLiteral("also-missing"));
    EXPECT_EQ(loads.count(), 2);
}

// A new pane is built after the index is removed, since m_pane had already loaded it.
TEST_F(HelpPane, WithoutAnIndexTheMissingFileTextStays)
{
    QFile::remove(Path("help/index.htm"));
    CHelpPaneDlg pane;
    EXPECT_TRUE(pane.Browser()->toPlainText().contains(QStringLiteral("Missing Help file")));
}

// leftToSystem is HandleLink's return value. A command of 0 means no CommandRequested is expected,
// and manual means exactly one ManualRequested.
struct LinkCase {
    const char* link;
    bool leftToSystem;
    int command;
    bool manual;
    const char* shown;
};

class HelpLinks : public HelpPane, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HelpLinks, AreHandledByTheirText)
{
    QSignalSpy commands(m_pane.get(), &CHelpPaneDlg::CommandRequested);
    QSignalSpy manual(m_pane.get(), &CHelpPaneDlg::ManualRequested);
    const LinkCase& c = GetParam();

    EXPECT_EQ(m_pane->HandleLink(QString::fromLatin1(c.link)), c.leftToSystem);

    // ASSERT rather than EXPECT, so commands.at(0) is never read from an empty spy.
    ASSERT_EQ(commands.count(), c.command ? 1 : 0);
    if (c.command) {
        EXPECT_EQ(commands.at(0).at(0).toInt(), c.command);
    }
    EXPECT_EQ(manual.count(), c.manual ? 1 : 0);
    EXPECT_EQ(m_pane->CurrentPage(), Path(c.shown));
}

// URL schemes are matched regardless of case ("HTTP") and left to the system, while
// "command:57604" is not. "print" emits nothing. The empty link stays on the index.
INSTANTIATE_TEST_SUITE_P(Cases, HelpLinks,
    ::testing::Values(LinkCase{ "https://example.org/", true, 0, false, "help/index.htm" },
        LinkCase{ "HTTP://example.org/", true, 0, false, "help/index.htm" },
        LinkCase{ "mailto:someone@example.org", true, 0, false, "help/index.htm" },
        LinkCase{ "command:57604", false, 0, false, "help/index.htm" },
        LinkCase{ "manual", false, 0, true, "help/index.htm" },
        LinkCase{ "save", false, CommandId::SaveProjectAs, false, "help/index.htm" },
        LinkCase{ "browser", false, CommandId::ShowBrowser, false, "help/index.htm" },
        LinkCase{ "quicktutorial", false, CommandId::ShowTutorial, false, "help/index.htm" },
        LinkCase{ "print", false, 0, false, "help/index.htm" },
        // Exact names are case-sensitive: "Save" is a page name.
        LinkCase{ "Save", false, 0, false, "help/index.htm" }, LinkCase{ "abc", false, 0, false, "help/abc.html" },
        LinkCase{ "", false, 0, false, "help/index.htm" }));

struct ClickCase {
    const char* href;
    int command;
    bool manual;
    const char* shown;
};

class ClickedLinks : public HelpPane, public ::testing::WithParamInterface<ClickCase> {};

// A click on the rendered link: the view hands the pane the link already
// resolved against the page (file:///.../help/save), which must still reach
// the command or page the link names.
TEST_P(ClickedLinks, DoWhatTheirTextSays)
{
    const ClickCase& c = GetParam();
    // The scratch index is rewritten with these anchors before a new pane is built, so that pane
    // starts on a page holding every link clicked below.
    QFile index(Path("help/index.htm"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<p>Start: <a href=\"page.htm\">a page</a>, <a href=\"abc\">another</a>, "
                "<a href=\"save\">Save the project</a>, <a href=\"manual\">the manual</a>, "
                "<a href=\"print\">print</a>, <a href=\"Plugins/tool\">a tool</a>.</p>");
    index.close();
    CHelpPaneDlg pane;
    pane.resize(300, 200);
    // The pane is shown and exposed so the links are laid out at a place ClickLink can click.
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QSignalSpy commands(&pane, &CHelpPaneDlg::CommandRequested);
    QSignalSpy manual(&pane, &CHelpPaneDlg::ManualRequested);

    ASSERT_TRUE(ClickLink(*pane.Browser(), QString::fromLatin1(c.href)));

    ASSERT_EQ(commands.count(), c.command ? 1 : 0);
    if (c.command) {
        EXPECT_EQ(commands.at(0).at(0).toInt(), c.command);
    }
    EXPECT_EQ(manual.count(), c.manual ? 1 : 0);
    EXPECT_EQ(pane.CurrentPage(), Path(c.shown));
    // The rewritten index does not contain its own path, so the text check runs only for the other
    // pages.
    if (QLatin1String(c.shown) != QLatin1String("help/index.htm")) {
        EXPECT_TRUE(pane.Browser()->toPlainText().contains(QString::fromLatin1(c.shown)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickedLinks,
    ::testing::Values(ClickCase{ "page.htm", 0, false, "help/page.htm" }, ClickCase{ "abc", 0, false, "help/abc.html" },
        ClickCase{ "save", CommandId::SaveProjectAs, false, "help/index.htm" },
        ClickCase{ "manual", 0, true, "help/index.htm" }, ClickCase{ "print", 0, false, "help/index.htm" },
        ClickCase{ "Plugins/tool", 0, false, "Plugins/tool.html" }));

// The pages that ship: every link on every page, clicked, reaches a page
// other than the start page it would fall back to, or one of the pane's
// commands.
TEST(ShippedHelp, EveryLinkOnEveryPageReachesItsTarget)
{
    // No SetProgramFolder call is made here, so ProgramFolder() is the folder the help ships in.
    SettingsSandbox settings;
    ASSERT_TRUE(settings.Install());
    const QDir help(ProgramFolder() + QStringLiteral("/help"));
    const QStringList pages = help.entryList({ QStringLiteral("*.htm") }, QDir::Files, QDir::Name);
    // Together with the final count of at least 50 clicks, this keeps the test from passing
    // vacuously when the folder or its links are missing.
    ASSERT_GE(pages.size(), 10);
    CHelpPaneDlg pane;
    pane.resize(320, 400);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QSignalSpy commands(&pane, &CHelpPaneDlg::CommandRequested);
    QSignalSpy manual(&pane, &CHelpPaneDlg::ManualRequested);
    int clicked = 0;
    for (const QString& page : pages) {
        pane.ShowPage(page);
        const QStringList links = PageLinks(*pane.Browser());
        for (int i = 0; i < links.size(); ++i) {
            const QString link = links[i];
            SCOPED_TRACE((page + QStringLiteral(" -> ") + link).toStdString());
            // A click may leave the page, so the page is shown again before every click.
            pane.ShowPage(page);
            // Counts earlier copies of the same text so ClickLink picks the right one. For links
            // {a, b, a} at i = 2, mid(0, 2) holds one "a", so the second "a" is clicked.
            const int occurrence = int(links.mid(0, i).count(link));
            commands.clear();
            manual.clear();
            ASSERT_TRUE(ClickLink(*pane.Browser(), link, occurrence));
            ++clicked;
            if (link == QLatin1String("save")) {
                ASSERT_EQ(commands.count(), 1);
                EXPECT_EQ(commands.at(0).at(0).toInt(), CommandId::SaveProjectAs);
            } else if (link == QLatin1String("manual")) {
                EXPECT_EQ(manual.count(), 1);
            } else {
                // "page.htm#part" and "#part" land on the page, scrolled to
                // a part the page really has.
                const QString target = link.section(QLatin1Char('#'), 0, 0);
                // For "page.htm#part", section 0 is "page.htm" and section 1 is "part". For
                // "#part", the target is empty, so the page itself is expected. Either way, the
                // link must name a file directly inside the help folder.
                EXPECT_EQ(pane.CurrentPage(), help.filePath(target.isEmpty() ? page : target));
                EXPECT_TRUE(QFileInfo(pane.CurrentPage()).isFile());
                const QString part = link.section(QLatin1Char('#'), 1);
                if (!part.isEmpty()) {
                    QFile file(pane.CurrentPage());
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    const QByteArray text = file.readAll();
                    // The anchor is searched for as the literal bytes name="part" or id="part" in
                    // the file.
                    const QByteArray quoted = "\"" + part.toUtf8() + "\"";
                    EXPECT_TRUE(text.contains("name=" + quoted) || text.contains("id=" + quoted));
                }
            }
        }
    }
    EXPECT_GE(clicked, 50);
}

} // namespace

// The Quick Help pages and the PDF manual ship beside the program. A page
// that no link reaches, or a link the pane cannot follow, only shows up when
// a user clicks it, so these tests follow every link the way the pane does.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failure messages for the Qt strings compared below.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString HelpDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
}

/// The values of every href and src attribute, in document order, with the
/// few entities an attribute may hold decoded.
QStringList ExtractLinks(const QString& html)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"re(\b(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto it = attribute.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString value;
        for (int group = 1; group <= 3; ++group)
            if (match.capturedStart(group) >= 0)
                value = match.captured(group);
        value.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        links.append(value.trimmed());
    }
    return links;
}

enum class LinkKind {
    /// Handled by the Quick Help pane itself, never opened as a file.
    Pane,
    /// Somewhere on the page that holds it.
    SamePage,
    /// A file in the help folder.
    File,
};

/// How the Quick Help pane treats a link.
LinkKind Classify(const QString& link)
{
    static const QStringList names = { QStringLiteral("manual"), QStringLiteral("save"), QStringLiteral("print"),
        QStringLiteral("browser"), QStringLiteral("quicktutorial") };
    static const QStringList schemes = { QStringLiteral("command:"), QStringLiteral("http:"),
        QStringLiteral("https:"), QStringLiteral("mailto:") };
    if (names.contains(link))
        return LinkKind::Pane;
    for (const QString& scheme : schemes)
        if (link.startsWith(scheme, Qt::CaseInsensitive))
            return LinkKind::Pane;
    if (link.isEmpty() || link.startsWith(QLatin1Char('#')))
        return LinkKind::SamePage;
    return LinkKind::File;
}

/// The file a relative link from `page` opens, or an empty string when it
/// would leave the help folder.
QString ResolveInHelp(const QString& helpDir, const QString& page, const QString& link)
{
    QString target = link.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
    const QString base = QFileInfo(page).path();
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + target);
    const QString root = QDir::cleanPath(helpDir) + QLatin1Char('/');
    return path.startsWith(root) ? path : QString();
}

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

/// Every page in the help folder, as absolute paths.
QStringList AllPages()
{
    QStringList pages;
    const QDir dir(HelpDir());
    for (const QFileInfo& info : dir.entryInfoList({ QStringLiteral("*.htm"), QStringLiteral("*.html") }, QDir::Files))
        pages.append(info.absoluteFilePath());
    return pages;
}

struct ClassifyCase {
    const char* link;
    LinkKind kind;
};

TEST(HelpLinkRules, ClassifiesLinksAsThePaneDoes)
{
    const std::vector<ClassifyCase> cases = {
        { "manual", LinkKind::Pane },
        { "save", LinkKind::Pane },
        { "print", LinkKind::Pane },
        { "browser", LinkKind::Pane },
        { "quicktutorial", LinkKind::Pane },
        { "command:generate", LinkKind::Pane },
        { "https://example.org/", LinkKind::Pane },
        { "HTTP://example.org/", LinkKind::Pane },
        { "mailto:someone@example.org", LinkKind::Pane },
        { "#top", LinkKind::SamePage },
        { "", LinkKind::SamePage },
        { "menu.htm", LinkKind::File },
        { "menu.htm#items", LinkKind::File },
        // A special name only counts when it is the whole link.
        { "manual.htm", LinkKind::File },
        { "saved", LinkKind::File },
        { "Manual", LinkKind::File },
    };
    for (const ClassifyCase& c : cases)
        EXPECT_EQ(Classify(QString::fromUtf8(c.link)), c.kind) << c.link;
}

struct ExtractCase {
    const char* html;
    QStringList links;
};

TEST(HelpLinkRules, FindsEveryLinkInAPage)
{
    const std::vector<ExtractCase> cases = {
        { R"(<a href="menu.htm">Menu</a>)", { QStringLiteral("menu.htm") } },
        { R"(<a href='menu.htm'>Menu</a>)", { QStringLiteral("menu.htm") } },
        { R"(<A HREF = "Menu.htm">Menu</A>)", { QStringLiteral("Menu.htm") } },
        { R"(<a href=menu.htm>Menu</a>)", { QStringLiteral("menu.htm") } },
        { R"(<a name="x" href="a.htm" title="t">a</a> <a href="b.htm">b</a>)",
            { QStringLiteral("a.htm"), QStringLiteral("b.htm") } },
        { R"(<img src="pic.png">)", { QStringLiteral("pic.png") } },
        { R"(<a href="x.htm?a=1&amp;b=2">x</a>)", { QStringLiteral("x.htm?a=1&b=2") } },
        { R"(<p>href is a word here, and so is src.</p>)", {} },
    };
    for (const ExtractCase& c : cases)
        EXPECT_EQ(ExtractLinks(QString::fromUtf8(c.html)), c.links) << c.html;
}

TEST(HelpLinkRules, KeepsLinksInsideTheHelpFolder)
{
    const QString dir = QStringLiteral("/app/help");
    const QString page = dir + QStringLiteral("/index.htm");
    EXPECT_EQ(ResolveInHelp(dir, page, QStringLiteral("menu.htm#items")), dir + QStringLiteral("/menu.htm"));
    EXPECT_EQ(ResolveInHelp(dir, page, QStringLiteral("./menu.htm")), dir + QStringLiteral("/menu.htm"));
    EXPECT_EQ(ResolveInHelp(dir, page, QStringLiteral("../glintmix.pdf")), QString());
    EXPECT_EQ(ResolveInHelp(dir, page, QStringLiteral("../helpers/menu.htm")), QString());
}

TEST(HelpPages, IndexExists)
{
    EXPECT_TRUE(QFileInfo(HelpDir() + QStringLiteral("/index.htm")).isFile()) << HelpDir().toStdString();
}

TEST(HelpPages, EveryLinkOpensSomething)
{
    const QString dir = HelpDir();
    const QStringList pages = AllPages();
    ASSERT_FALSE(pages.isEmpty()) << "no pages in " << dir.toStdString();
    for (const QString& page : pages) {
        const QString html = ReadText(page);
        EXPECT_FALSE(html.trimmed().isEmpty()) << page.toStdString() << " is empty";
        for (const QString& link : ExtractLinks(html)) {
            if (Classify(link) != LinkKind::File)
                continue;
            const QString target = ResolveInHelp(dir, page, link);
            EXPECT_FALSE(target.isEmpty()) << page.toStdString() << ": " << link.toStdString()
                                           << " leaves the help folder";
            // QFileInfo is case-sensitive here, as the pane is wherever the
            // file system is.
            EXPECT_TRUE(!target.isEmpty() && QFileInfo(target).isFile())
                << page.toStdString() << ": broken link " << link.toStdString();
        }
    }
}

TEST(HelpPages, EveryPageIsReachableFromIndex)
{
    const QString dir = HelpDir();
    const QString index = QDir::cleanPath(dir + QStringLiteral("/index.htm"));
    ASSERT_TRUE(QFileInfo(index).isFile());

    QSet<QString> seen { index };
    QStringList queue { index };
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString& link : ExtractLinks(ReadText(page))) {
            if (Classify(link) != LinkKind::File)
                continue;
            const QString target = ResolveInHelp(dir, page, link);
            if (target.isEmpty() || !QFileInfo(target).isFile() || seen.contains(target))
                continue;
            seen.insert(target);
            if (target.endsWith(QStringLiteral(".htm")) || target.endsWith(QStringLiteral(".html")))
                queue.append(target);
        }
    }
    for (const QString& page : AllPages())
        EXPECT_TRUE(seen.contains(QDir::cleanPath(page))) << page.toStdString() << " is not reachable from index.htm";
}

TEST(HelpPages, EveryPageLeadsBackToIndex)
{
    const QString dir = HelpDir();
    const QString index = QDir::cleanPath(dir + QStringLiteral("/index.htm"));
    for (const QString& page : AllPages()) {
        if (QDir::cleanPath(page) == index)
            continue;
        bool linksIndex = false;
        for (const QString& link : ExtractLinks(ReadText(page)))
            if (Classify(link) == LinkKind::File && ResolveInHelp(dir, page, link) == index)
                linksIndex = true;
        EXPECT_TRUE(linksIndex) << page.toStdString() << " has no link back to index.htm";
    }
}

TEST(HelpPages, UseNothingThePaneCannotShow)
{
    // The pane is a plain rich-text viewer: it runs no scripts and loads no
    // style sheets, so a page that relies on them shows up broken.
    static const QRegularExpression unsupported(
        QStringLiteral(R"(<\s*(script|link|iframe|object|embed)\b)"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& page : AllPages()) {
        const QRegularExpressionMatch match = unsupported.match(ReadText(page));
        EXPECT_FALSE(match.hasMatch()) << page.toStdString() << " uses <" << match.captured(1).toStdString() << ">";
    }
}

TEST(Manual, PdfShipsBesideTheProgram)
{
    QFile pdf(QCoreApplication::applicationDirPath() + QStringLiteral("/glintmix.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString() << ": " << pdf.errorString().toStdString();
    // A PDF of the whole manual with its fonts is far bigger than this; an
    // empty or failed print is far smaller.
    EXPECT_GT(pdf.size(), 10 * 1024);
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// The guide ships beside the program and is opened by the desktop's browser: every picture and
// every link inside the page has to be there.
QString CompanionFolder() {
    return QDir(QStringLiteral(ZELMAR_SOURCE_DATA_DIR)).filePath(QStringLiteral("../companion"));
}

QString GuideText() {
    QFile f(QDir(CompanionFolder()).filePath(QStringLiteral("ZelmarUserGuide.html")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

TEST(UserGuide, EveryPictureItShowsIsShippedWithIt) {
    const QString html = GuideText();
    ASSERT_FALSE(html.isEmpty());
    QStringList pictures;
    const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    for (auto it = img.globalMatch(html); it.hasNext();)
        pictures << it.next().captured(1);
    EXPECT_GE(pictures.size(), 3);
    for (const QString& p : pictures) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_FALSE(QDir::isAbsolutePath(p)); // relative, so it works from the build tree and /usr/share
        EXPECT_TRUE(QFileInfo(QDir(CompanionFolder()).filePath(p)).isFile());
    }
}

TEST(UserGuide, EveryLinkInsideThePageHasItsTarget) {
    const QString html = GuideText();
    const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString id = it.next().captured(1);
        SCOPED_TRACE(id.toStdString());
        ++links;
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(id)));
    }
    EXPECT_GE(links, 6);
}

TEST(UserGuide, CoversTheCommonTasks) {
    const QString html = GuideText();
    for (const char* task :
         {"task-diver", "task-import", "task-plan", "task-log", "task-print", "task-backup"}) {
        SCOPED_TRACE(task);
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(task))));
    }
}
} // namespace

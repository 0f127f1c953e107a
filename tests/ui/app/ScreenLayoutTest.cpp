// Every screen, tab and dialog at the main window's default size: no caption wider than its
// control, no two visible controls on top of each other.
#include "WholeProgram.h"
#include "widgets/GlassButton.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Names each widget from w up to, but not including, root, using the class name for unnamed ones:
// an unnamed QLabel inside panMain gives "panMain/QLabel", and w equal to root gives an empty
// string.
QString Path(const QWidget* w, const QWidget* root) {
    QStringList parts;
    for (const QWidget* p = w; p && p != root; p = p->parentWidget())
        parts.prepend(p->objectName().isEmpty() ? QLatin1String(p->metaObject()->className()) : p->objectName());
    return parts.join(QLatin1Char('/'));
}

// Rich text is reduced to its plain text first, so tags do not count toward the width.
QString ShownText(QString text, bool richText) {
    if (richText) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    // A mnemonic's ampersand is not drawn; a doubled one is drawn once.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    // Doubled ampersands were parked on a control character so that removing single ones spares
    // them: "Save && E&xit" becomes "Save & Exit".
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// A caption of several lines is as wide as its widest line, and empty text measures 0.
int WidestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// How much wider the caption is than the room the control gives it (0 when it fits).
int LabelOverflow(const QLabel* l) {
    // Wrapping labels, empty ones and picture labels cannot overflow sideways, so they count as
    // fitting.
    if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
        return 0;
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    // Room is the contents width less both margins and any indent: a 100 px contents rect with
    // margin 2 leaves 96, so a 110 px caption overflows by 14. A negative indent on a framed label
    // stands for Qt's default indent of half an x.
    int room = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0)
        room -= l->indent();
    else if (l->indent() < 0 && l->frameWidth() > 0)
        room -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return std::max(0, WidestLine(l->fontMetrics(), ShownText(l->text(), rich)) - room);
}

int ButtonOverflow(const QAbstractButton* b) {
    if (b->text().isEmpty())
        return 0;
    // Icon-only tool buttons draw no text, so they count as fitting.
    if (auto* tool = qobject_cast<const QToolButton*>(b); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return 0;
    const QStyle* s = b->style();
    int room = b->contentsRect().width();
    // Check boxes and radio buttons lose their indicator and its spacing, push buttons lose a
    // frame width on each side, and any icon takes its width plus 4.
    if (qobject_cast<const QCheckBox*>(b))
        room -= s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    else if (qobject_cast<const QRadioButton*>(b))
        room -= s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    else if (qobject_cast<const QPushButton*>(b))
        room -= 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (!b->icon().isNull())
        room -= b->iconSize().width() + 4;
    return std::max(0, WidestLine(b->fontMetrics(), ShownText(b->text(), false)) - room);
}

// Controls whose insides are Qt's own business.
bool IsComposite(const QWidget* w) {
    // QScrollArea is left out because Check searches its content widget instead.
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QTabBar*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// A plain frame drawn around a group of controls holds them without covering them.
bool Surrounds(const QWidget* frame, const QWidget* other) {
    // Only a widget of class exactly QFrame, with no child widgets of its own and a geometry that
    // wholly contains the other's, counts as a surrounding frame.
    return QLatin1String(frame->metaObject()->className()) == QLatin1String("QFrame") &&
           frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() &&
           frame->geometry().contains(other->geometry());
}

void Check(QWidget* w, const QWidget* root, QStringList& problems) {
    // Overflow is measured for w itself first, so root and every widget visited are checked.
    if (auto* l = qobject_cast<QLabel*>(w); l && LabelOverflow(l) > 0)
        problems << QStringLiteral("%1: \"%2\" is %3 px wider than its label")
                        .arg(Path(w, root), l->text())
                        .arg(LabelOverflow(l));
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && ButtonOverflow(b) > 0)
        problems << QStringLiteral("%1: \"%2\" is %3 px wider than its button")
                        .arg(Path(w, root), b->text())
                        .arg(ButtonOverflow(b));
    if (IsComposite(w))
        return;
    // A scroll area's direct children are its viewport and bars, so its content widget is searched
    // instead; with none set there is nothing below it.
    QWidget* inside = w;
    if (auto* scroll = qobject_cast<QScrollArea*>(w))
        inside = scroll->widget();
    if (!inside)
        return;
    QList<QWidget*> shown;
    // Only controls visible relative to root, of nonzero size and not separate windows, take part
    // in the overlap check.
    for (QWidget* c : inside->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->isVisibleTo(root) && c->width() > 0 && c->height() > 0)
            shown << c;
    // Each pair is compared once, in their shared parent's coordinates, and each shown child is
    // then checked in turn.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry() & shown[j]->geometry();
            if (!both.isEmpty() && !Surrounds(shown[i], shown[j]) && !Surrounds(shown[j], shown[i]))
                problems << QStringLiteral("%1 and %2 overlap by %3x%4 px")
                                .arg(Path(shown[i], root), Path(shown[j], root))
                                .arg(both.width())
                                .arg(both.height());
        }
        Check(shown[i], root, problems);
    }
}

// With ZELMAR_SCREENSHOT_DIR set, each window and tab checked is also saved as a picture.
void SavePicture(QWidget* root, const QString& what) {
    const QString dir = qEnvironmentVariable("ZELMAR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        root->grab().save(QDir(dir).filePath(what + QStringLiteral(".png")));
}

QString PictureName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(info->name()).section(QLatin1Char('/'), -1);
}

// Every tab of every tabbed control inside `root`, each one shown in turn.
QStringList CheckWithTabs(QWidget* root) {
    QStringList problems;
    // Events are processed so that layouts settle before anything is measured.
    QApplication::processEvents();
    Check(root, root, problems);
    SavePicture(root, PictureName());
    // Every tab of each tab control that is visible at that moment is shown in turn and its page
    // checked, and its problems are prefixed with the tab's caption; the starting tab is restored
    // afterwards.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(root))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QStringList found;
            Check(tabs->widget(i), root, found);
            SavePicture(root, PictureName() + QLatin1Char('-') + tabs->objectName() + QLatin1Char('-') +
                                  QString::number(i));
            for (const QString& p : found)
                problems << tabs->tabText(i).trimmed() + QStringLiteral(" tab: ") + p;
        }
        tabs->setCurrentIndex(was);
    }
    // A problem found more than once in the same words is reported once.
    problems.removeDuplicates();
    return problems;
}

struct Shown {
    const char* window;  // the registry's class name, or frmMain
    const char* opening; // the main window's button or menu item that shows it; none for a dialog
};
// Lets gtest print a parameter as "TfrmDivers via btnDivers", or as the window name alone for a
// dialog.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.window << (s.opening ? " via " : "") << (s.opening ? s.opening : "");
}

class ScreenLayout : public ::testing::TestWithParam<Shown> {};

TEST_P(ScreenLayout, EveryCaptionIsWholeAndNothingOverlaps) {
    WholeProgram p;
    const Shown s = GetParam();
    p.main->show();
    QApplication::processEvents();
    QWidget* root = nullptr;
    // frmMain is checked as the main window; a screen is opened with its button, or with a menu
    // item when no button has that name, and must then be the host's shown screen; a dialog is
    // shown on its own.
    if (QLatin1String(s.window) == QLatin1String("frmMain")) {
        root = p.main.get();
    } else if (s.opening) {
        const QString opening = QLatin1String(s.opening);
        if (auto* button = p.main->findChild<GlassButton*>(opening)) {
            ASSERT_TRUE(button->isEnabled()) << s.opening;
            button->click();
        } else {
            auto* item = p.main->findChild<QAction*>(opening);
            ASSERT_TRUE(item && item->isEnabled()) << s.opening;
            item->trigger();
        }
        root = p.windows.window(QLatin1String(s.window));
        ASSERT_EQ(p.main->host().shownScreen(), root);
    } else {
        root = p.windows.window(QLatin1String(s.window));
        // Dialogs made by their screen rather than by the registry are found by class or name.
        const QString name = QLatin1String(s.window);
        // A top-level widget matches by class name, by object name, or by object name without the
        // first letter of the listed name, as "frmZoom" for "TfrmZoom".
        for (QWidget* w : QApplication::allWidgets())
            if (!root && w->isWindow() &&
                (QLatin1String(w->metaObject()->className()) == name || w->objectName() == name ||
                 w->objectName() == name.mid(1)))
                root = w;
        ASSERT_NE(root, nullptr);
        root->show();
    }
    ASSERT_NE(root, nullptr);
    // A screen is seen inside the main window, so it is checked there with everything around it.
    const QStringList problems = CheckWithTabs(s.opening ? static_cast<QWidget*>(p.main.get()) : root);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// TfrmDivePlan is listed twice because two buttons open it.
const Shown kShown[] = {
    {"frmMain", nullptr},
    {"TfrmDivers", "btnDivers"},
    {"TfrmSites", "btnDiveSites"},
    {"TfrmEquipment", "btnEquipment"},
    {"TfrmDivePlan", "btnPlanDive"},
    {"TfrmDivePlan", "btnDiveLog"},
    {"TfrmRDPGrid", "btnTables"},
    {"TfrmDiveCal", "btnCalendar"},
    {"TfrmSettings", "btnSetup"},
    {"TfrmEmergency", "mnuEmergency"},
    {"TfrmZoom", nullptr},
    {"TfrmSaveDiver", nullptr},
    {"TfrmSaveSite", nullptr},
    {"TfrmConvertDepth", nullptr},
    {"TfrmSaveEquipment", nullptr},
    {"TfrmConvertWeight", nullptr},
    {"TfrmSaveOperator", nullptr},
    {"TfrmSaveOrg", nullptr},
    {"TfrmSaveLevel", nullptr},
    {"TfrmSaveMakes", nullptr},
    {"TfrmSaveSizes", nullptr},
    {"TfrmSaveCourse", nullptr},
    {"TfrmSaveImage", nullptr},
    {"TfrmSlideShow", nullptr},
    {"TfrmSaveBoats", nullptr},
    {"TfrmNewPlan", nullptr},
    {"TfrmBoatPlan", nullptr},
    {"TfrmAttachDivePhoto", nullptr},
    {"TfrmAbout", nullptr},
    {"TfrmSaveInsure", nullptr},
    {"TfrmSelectSlide", nullptr},
    {"TfrmSaveHols", nullptr},
    {"TfrmDebug", nullptr},
    {"TfrmSaveCountry", nullptr},
};
INSTANTIATE_TEST_SUITE_P(EveryWindow, ScreenLayout, ::testing::ValuesIn(kShown),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             // Test names join window and opening with an underscore, as
                             // "TfrmDivePlan_btnDiveLog", or are the window name alone.
                             return std::string(info.param.window) + (info.param.opening ? "_" : "") +
                                    (info.param.opening ? info.param.opening : "");
                         });

// The list above covers every window the program makes.
TEST(ScreenLayoutList, CoversEveryWindow) {
    // Checks one direction only: each window in the creation order must be listed, while listed
    // names the registry does not create are not reported.
    QStringList listed;
    for (const Shown& s : kShown)
        listed << QLatin1String(s.window);
    for (const QString& name : WindowRegistry::CreationOrder())
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

} // namespace

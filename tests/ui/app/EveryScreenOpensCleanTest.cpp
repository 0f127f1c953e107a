// Every navigation button, menu entry and the dialogs they lead to open without an alert the user
// did not cause, on an empty register, the demo register and a register of 50,000 divers.
#include "WholeProgram.h"
#include "data/Connection.h"
#include "widgets/GlassButton.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

enum class Register { Empty, Demo, FiftyThousandDivers };

const char* RegisterName(Register r) {
    switch (r) {
    case Register::Empty:
        return "Empty";
    case Register::Demo:
        return "Demo";
    case Register::FiftyThousandDivers:
        return "FiftyThousandDivers";
    }
    return "";
}

// Adds divers to an empty register in one statement, so that the lists and choosers meet a
// register of a busy dive centre.
void AddDivers(const TempAppFolder& folder, int count) {
    WithMainStore(folder, [count](Connection& c) {
        c.execute(
            QStringLiteral(
                "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", \"Active\", \"Staff\") "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "SELECT 'Ana', 'Diver' || CAST(i AS VARCHAR(10)), 'Ana Diver' || CAST(i AS VARCHAR(10)), "
                "CASE WHEN i % 3 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n")
                .arg(count));
    });
}

// Closes each modal window as soon as it shows, as a user pressing Escape would, and keeps what
// it saw: the dialogs a step opened and any message box (an alert through the UI services is
// recorded instead, this catches one shown past them).
class ModalCloser : public QObject {
public:
    ModalCloser() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { closeModal(); });
        m_timer.start();
    }
    QStringList dialogs;
    QStringList alerts;

private:
    void closeModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            alerts << box->text();
            box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialogs << dialog->objectName();
            dialog->reject();
        } else {
            modal->close();
        }
    }
    QTimer m_timer;
};

// Buttons on a screen that open a dialog and change nothing by themselves.
bool OpensADialog(const QString& name) {
    static const QStringList starts{QStringLiteral("btnNew"),     QStringLiteral("btnAdd"),
                                    QStringLiteral("btnConvert"), QStringLiteral("btnZoom"),
                                    QStringLiteral("btnSelect"),  QStringLiteral("btnSlide")};
    for (const QString& s : starts)
        if (name.startsWith(s))
            return true;
    return false;
}

class EveryScreenOpensClean : public ::testing::TestWithParam<Register> {};

TEST_P(EveryScreenOpensClean, NavigationMenusAndDialogsSayNothing) {
    WholeProgram p(GetParam() == Register::Demo);
    if (GetParam() == Register::FiftyThousandDivers)
        AddDivers(p.folder, 50000);
    // The companion files an installed program has beside it.
    QFile eula(p.folder.paths().binFolder() + QStringLiteral("EULA.PDF"));
    ASSERT_TRUE(eula.open(QIODevice::WriteOnly));
    eula.write("%PDF-1.4\n");
    eula.close();
    p.main->show();
    ModalCloser closer;
    QStringList steps;

    const auto expectSilence = [&](const QString& step) {
        SCOPED_TRACE(step.toStdString());
        QApplication::processEvents();
        QStringList said = p.ui.messages();
            std::cout << step.toStdString() << ": "
                      << DatasetsNotMatchingTheStore(p.dm).join(QLatin1Char(',')).toStdString() << " / "
                      << p.ui.said.join(QLatin1Char('|')).toStdString() << std::endl;
        // A slideshow with no photos says so; that is the answer the user asked for.
        said.removeAll(QStringLiteral("information: There are no images to show"));
        EXPECT_EQ(said.join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(closer.alerts.join(QLatin1Char('\n')).toStdString(), "");
        p.ui.said.clear();
        closer.alerts.clear();
        steps << step;
    };

    const QList<GlassButton*> buttons = p.main->findChildren<GlassButton*>();
    int opened = 0;
    for (GlassButton* button : buttons) {
        if (!button->isEnabled() || button->parentWidget() != p.main->centralWidget())
            continue;
        button->click();
        ++opened;
        expectSilence(button->objectName());
        // The dialogs this screen opens, each closed again at once.
        QWidget* screen = p.main->host().shownScreen();
        if (!screen)
            continue;
        // Each page of a tabbed screen in turn (the setup screen's lists).
        QTabWidget* tabs = screen->findChild<QTabWidget*>();
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs) {
                tabs->setCurrentIndex(page);
                expectSilence(button->objectName() + QLatin1Char('/') + tabs->widget(page)->objectName());
            }
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
                if (!OpensADialog(b->objectName()) || !b->isVisible() || !b->isEnabled())
                    continue;
                b->click();
                expectSilence(button->objectName() + QLatin1Char('/') + b->objectName());
            }
        }
    }
    EXPECT_GE(opened, 10);

    for (QAction* top : p.main->menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator() || !item->isEnabled() || item->objectName() == QLatin1String("mnuQuit"))
                continue;
            item->trigger();
            expectSilence(item->objectName());
        }
    }
    // Cancelling or closing a dialog left nothing behind that the next opening trips over.
    for (GlassButton* button : buttons)
        if (button->isEnabled() && button->parentWidget() == p.main->centralWidget()) {
            button->click();
            expectSilence(button->objectName() + QStringLiteral(" again"));
        }
    // The dialogs were reached, not skipped: the naming dialogs of the record screens at least.
    EXPECT_GE(closer.dialogs.size(), 5) << "steps: " << steps.join(QLatin1Char(' ')).toStdString()
                                        << "\ndialogs: " << closer.dialogs.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registers, EveryScreenOpensClean,
                         ::testing::Values(Register::Empty, Register::Demo, Register::FiftyThousandDivers),
                         [](const auto& info) { return std::string(RegisterName(info.param)); });

} // namespace

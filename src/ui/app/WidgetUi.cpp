/*
 * Implements the UiServices dialogs, cursor and desktop calls on Qt Widgets. Each message box is
 * parented to m_parent and titled with Product::WebAddress(), and each text passes through shown()
 * first. Each question maps the button used to an Answer; the default is Cancel for question, No
 * for questionYesNo and Yes for questionYesNoCancel.
 */
#include "WidgetUi.h"
#include "app/Product.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

// The system's texts end their lines with a line feed and a carriage return; Qt would break
// twice, so a message box gets one break per pair.
static QString shown(const QString& text) {
    // The argument is copied before the replace, so the caller's text is left as it was. For
    // example "a\n\rb" becomes "a\nb", while a lone "\n" is not touched.
    return QString(text).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

void WidgetUi::information(const QString& text) {
    QMessageBox::information(m_parent, Product::WebAddress(), shown(text));
}

void WidgetUi::warning(const QString& text) {
    QMessageBox::warning(m_parent, Product::WebAddress(), shown(text));
}

void WidgetUi::error(const QString& text) {
    QMessageBox::critical(m_parent, Product::WebAddress(), shown(text));
}

UiServices::Answer WidgetUi::question(const QString& text, QuestionIcon icon) {
    QMessageBox box(icon == QuestionIcon::Warning ? QMessageBox::Warning : QMessageBox::Question,
                    Product::WebAddress(), shown(text), QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setObjectName(QStringLiteral("msgQuestion"));
    box.setDefaultButton(QMessageBox::Cancel);
    // Any result other than Ok, a box closed without a button included, counts as Cancel.
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

UiServices::Answer WidgetUi::questionYesNoCancel(const QString& text) {
    const auto r =
        QMessageBox::question(m_parent, Product::WebAddress(), shown(text),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Only Yes and No are mapped by name; every other result becomes Cancel.
    return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
}

UiServices::Answer WidgetUi::questionYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, Product::WebAddress(), shown(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setObjectName(QStringLiteral("msgQuestionYesNo"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void WidgetUi::setBusy(bool busy) {
    // Each true pushes one wait cursor onto Qt's override stack and each false pops one, so the
    // calls must pair up or the hourglass stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool WidgetUi::openWithDesktop(const QString& pathOrUrl) {
    // A path that exists on disk becomes a local file URL. Anything else is parsed as user input,
    // which turns a bare host name into a web address.
    const QUrl url =
        QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl::fromUserInput(pathOrUrl);
    // The result is whether the desktop accepted the URL.
    return QDesktopServices::openUrl(url);
}

void WidgetUi::processEvents() {
    QApplication::processEvents();
}

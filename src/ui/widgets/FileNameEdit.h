#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// A file-name box with a browse button that opens the platform's file dialog. Choosing a file
// (or typing a name and pressing Enter) announces it through fileChosen; setting the text from
// the program does not.
class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    FileNameEdit(const QString& objectName, QWidget* parent = nullptr);

    void setDialogTitle(const QString& title) { m_title = title; }
    void setDefaultSuffix(const QString& suffix) { m_suffix = suffix; } // "pdf", "jpg"
    void setNameFilter(const QString& filter) { m_filter = filter; }
    // Browses for an existing folder instead of a file.
    void setFolderMode(bool on) { m_folders = on; }
    QString text() const;
    void setText(const QString& text); // shows a value; no fileChosen
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* browseButton() const { return m_browse; }

    // What a choice in the dialog does; tests call it directly.
    void choose(const QString& path);

signals:
    void fileChosen(const QString& path);

private:
    void browse();

    QLineEdit* m_edit;
    QToolButton* m_browse;
    QString m_title;
    QString m_suffix;
    QString m_filter;
    bool m_folders = false;
};

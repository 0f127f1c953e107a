#pragma once
#include <QWidget>

class QLabel;

// Up to five star pictures in a row, named prefix1 ... prefix5 (imgStar1, imgOpStar1...). The
// stars shown follow the text of a rating box: see SettingsRules::StarsForRating.
class StarRating : public QWidget {
    Q_OBJECT
public:
    explicit StarRating(const QString& namePrefix, QWidget* parent = nullptr);
    void showRatingText(const QString& ratingText);
    void setStars(int count);
    int stars() const { return m_stars; }
    QLabel* star(int index) const; // 0-based
    static QPixmap StarPicture(int size);

private:
    QList<QLabel*> m_labels;
    int m_stars = 0;
};

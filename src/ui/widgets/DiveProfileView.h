#pragma once
#include "planning/DiveProfile.h"
#include <QWidget>

// The planned dive as a picture beside the plan's numbers; it redraws whenever it is given a
// different profile.
class DiveProfileView : public QWidget {
    Q_OBJECT
public:
    explicit DiveProfileView(QWidget* parent = nullptr);
    void setProfile(const DiveProfile& profile);
    const DiveProfile& profile() const { return m_profile; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DiveProfile m_profile;
};

#pragma once
// One line showing a VAT group (a contractor marked as a group) with a button: in mode 1 the
// button chooses the group, in mode 2 it opens the list of the member's memberships.

#include <QDate>
#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;
class TADOConnection;

class TWyborGrupyVAT : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborGrupyVAT(QWidget* owner = nullptr);

    QLabel* LabelGrupa;
    QLineEdit* EditGrupa;
    QToolButton* ButtonWybor;

    int Mode = 1;
    int Group() const { return m_group; }
    QChar MemberType() const { return m_memberType; }
    int MemberId() const { return m_memberId; }
    QDate PeriodStart;
    QDate PeriodEnd;
    // The connection the frame reads through (its owner's; the data module's editing one when
    // none is set).
    TADOConnection* Connection = nullptr;

    void SetGroupId(int id);
    void SetMemberType(QChar type);
    void SetMemberId(int id);
    void SetEnabled(bool enabled);
    void ButtonWyborClick();

Q_SIGNALS:
    void GroupChanged();
    void ButtonPressed();

private:
    TADOConnection& connection() const;
    void RefreshGroupName();
    void LoadGroupPeriod();
    void LoadMemberMembership();

    int m_group = 0;
    int m_shownGroup = 0;
    QChar m_memberType;
    int m_memberId = 0;
};

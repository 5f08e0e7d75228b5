#include "dormo/vat/WyborGrupyVAT.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kContractors = 4;
constexpr int kMemberships = 169;

QDate storedDay(const QVariant& value)
{
    return value.isNull() ? QDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

TWyborGrupyVAT::TWyborGrupyVAT(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("WyborGrupyVAT"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelGrupa = new QLabel(QStringLiteral("Grupa VAT"), this);
    LabelGrupa->setObjectName(QStringLiteral("LabelGrupa"));
    EditGrupa = new QLineEdit(this);
    EditGrupa->setObjectName(QStringLiteral("EditGrupa"));
    EditGrupa->setReadOnly(true);
    EditGrupa->setEnabled(false);
    EditGrupa->setFocusPolicy(Qt::NoFocus);
    ButtonWybor = new QToolButton(this);
    ButtonWybor->setObjectName(QStringLiteral("ButtonWybor"));
    ButtonWybor->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ButtonWybor->setToolTip(QStringLiteral("Wcisnij spacje zeby wybrac"));
    layout->addWidget(LabelGrupa);
    layout->addWidget(EditGrupa, 1);
    layout->addWidget(ButtonWybor);
    connect(ButtonWybor, &QToolButton::clicked, this, [this] {
        try {
            ButtonWyborClick();
        } catch (const Exception& e) {
            if (!DataM) throw;
            DataM->ApplicationException(this, e);
        }
    });
}

TADOConnection& TWyborGrupyVAT::connection() const
{
    if (Connection) return *Connection;
    if (!DataM) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->EditConnection;
}

void TWyborGrupyVAT::SetGroupId(int id)
{
    if (id == m_group) return;
    m_group = id;
    LoadGroupPeriod();
    RefreshGroupName();
    Q_EMIT GroupChanged();
}

void TWyborGrupyVAT::SetMemberType(QChar type)
{
    if (type == m_memberType) return;
    m_memberType = type;
    LoadMemberMembership();
    RefreshGroupName();
}

void TWyborGrupyVAT::SetMemberId(int id)
{
    if (id == m_memberId) return;
    m_memberId = id;
    LoadMemberMembership();
    RefreshGroupName();
}

void TWyborGrupyVAT::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    LabelGrupa->setEnabled(enabled);
    ButtonWybor->setEnabled(enabled);
    RefreshGroupName();
}

void TWyborGrupyVAT::RefreshGroupName()
{
    if (m_shownGroup == m_group) return;
    const QVariant name =
        m_group == 0 ? QVariant() : connection().Scalar(QStringLiteral("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                                        {{QStringLiteral("id"), m_group}});
    EditGrupa->setText(name.toString().trimmed());
    m_shownGroup = m_group;
}

void TWyborGrupyVAT::LoadGroupPeriod()
{
    if (m_group == 0) return;
    const auto row = connection().Query(QStringLiteral("select DATA_OD, DATA_DO from KONTRAHENT_GRUPAVAT where ID_KONTRAHENTA "
                                                       "= :grupa order by DATA_OD desc limit 1"),
                                        {{QStringLiteral("grupa"), m_group}});
    PeriodStart = row && !row->AtEnd() ? storedDay(row->Value(0)) : QDate();
    PeriodEnd = row && !row->AtEnd() ? storedDay(row->Value(1)) : QDate();
}

void TWyborGrupyVAT::LoadMemberMembership()
{
    if (m_memberType.isNull() || m_memberId == 0) return;
    const auto row = connection().Query(QStringLiteral("select ID_KONTRAHENTA, DATA_OD, DATA_DO from KONTRAHENT_GRUPAVAT where "
                                                       "TYP_POWIAZANIA = :typ and ID_POWIAZANIA = :czlonek order by DATA_OD "
                                                       "desc limit 1"),
                                        {{QStringLiteral("typ"), QString(m_memberType)}, {QStringLiteral("czlonek"), m_memberId}});
    if (!row || row->AtEnd()) {
        SetGroupId(0);
        PeriodStart = {};
        PeriodEnd = {};
        return;
    }
    const QDate start = storedDay(row->Value(1));
    const QDate end = storedDay(row->Value(2));
    SetGroupId(row->Value(0).toInt());
    PeriodStart = start;
    PeriodEnd = end;
}

void TWyborGrupyVAT::ButtonWyborClick()
{
    Q_EMIT ButtonPressed();
    if (Mode == 1) {
        const int chosen = DataM->SelectFromBrowser(kContractors, QString::number(m_group)).toInt();
        if (chosen != 0) {
            const QVariant mark = connection().Scalar(
                QStringLiteral("select coalesce(GRUPA_VAT, 0) from KONTRAHENT where ID_KONTRAHENTA = :id"),
                {{QStringLiteral("id"), chosen}});
            if (!mark.isNull()) {
                if (mark.toInt() != 0)
                    SetGroupId(chosen);
                else
                    MsgBoxAlert(QStringLiteral("Wybrany kontrahent nie jest grupą VAT!"));
            }
        }
    } else if (Mode == 2) {
        ListaParametrow.AddParametr(QStringLiteral("TypPowiazania"), int(m_memberType.unicode()));
        ListaParametrow.AddParametr(QStringLiteral("IDPowiazania"), m_memberId);
        ListaParametrow.AddParametr(QStringLiteral("Tryb"), 1);
        DataM->SelectFromBrowser(kMemberships, QString::number(m_group));
    }
    LoadMemberMembership();
    RefreshGroupName();
}

#include "moc_WyborGrupyVAT.cpp"

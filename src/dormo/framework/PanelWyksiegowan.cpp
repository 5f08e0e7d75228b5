#include "dormo/framework/PanelWyksiegowan.h"

#include <QBoxLayout>
#include <QDate>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/framework/Browser.h"

namespace {

TPanelWyksiegowanMaker& maker()
{
    static TPanelWyksiegowanMaker m;
    return m;
}

// The stored number, or the default when it is missing or not a number.
int storedNumber(const QString& section, const QString& key, int fallback)
{
    bool ok = false;
    const int value = DataM->ReadIni(section, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

void RegisterPanelWyksiegowan(TPanelWyksiegowanMaker m)
{
    maker() = std::move(m);
}

TPanelWyksiegowan* CreatePanelWyksiegowan(QWidget* parent, TFBrowser* owner)
{
    return maker() ? maker()(parent, owner) : nullptr;
}

TPanelWyksiegowanHost::TPanelWyksiegowanHost(TFBrowser* owner, QToolButton* button, QBoxLayout* column, int index,
                                             bool assetMode)
    : m_owner(owner), m_button(button), m_column(column), m_index(index), m_assetMode(assetMode)
{
}

bool TPanelWyksiegowanHost::ensurePane()
{
    if (m_pane)
        return true;
    m_pane = CreatePanelWyksiegowan(nullptr, m_owner);
    if (!m_pane)
        return false;
    m_pane->setObjectName(QStringLiteral("FrWyksiegowania"));
    if (m_short)
        m_pane->UseShortLayout();
    m_pane->SetGridColors(m_header, m_lines);
    m_pane->SetSortColumn(m_sort);
    m_pane->Tag = m_height;
    m_pane->hide();
    m_column->insertWidget(m_index, m_pane);
    QObject::connect(m_pane, &TPanelWyksiegowan::ExplanationsToggled, m_owner, [this] {
        if (m_pane)
            m_pane->setFixedHeight(Height());
    });
    return true;
}

void TPanelWyksiegowanHost::Read(const QString& section, int year, int lastYear, const QDate& controlStart)
{
    m_read = year >= 2013 && (lastYear == 0 || year <= lastYear);
    m_button->setVisible(m_read && static_cast<bool>(maker()));
    m_height = 150;
    if (m_read && DataM && DataM->ReadIni(section, QStringLiteral("BWyksiegowania"), QStringLiteral("0")) == u"1") {
        m_button->setChecked(true);
        m_sort = storedNumber(section, QStringLiteral("BWyksSortOrder"), 1);
        m_height = storedNumber(section, QStringLiteral("BWyksHeight"), 190);
    } else {
        m_button->setChecked(false);
    }
    const bool enabled = m_read && controlStart.isValid() && controlStart < QDate(2100, 1, 1);
    m_button->setEnabled(enabled);
    if (!enabled)
        m_button->setChecked(false);
    if (m_pane) {
        m_pane->SetSortColumn(m_sort);
        m_pane->Tag = m_height;
    }
}

void TPanelWyksiegowanHost::Write(const QString& section, int year)
{
    if (year < 2013 || !DataM)
        return;
    DataM->WriteIni(section, QStringLiteral("BWyksiegowania"), m_button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (!m_pane)
        return;
    DataM->WriteIni(section, QStringLiteral("BWyksSortOrder"), QString::number(m_pane->GetSortColumn()));
    DataM->WriteIni(section, QStringLiteral("BWyksHeight"),
                    QString::number(m_pane->isVisible() ? m_pane->height() - m_pane->ExplanationHeight() : m_pane->Tag));
}

bool TPanelWyksiegowanHost::Shown() const
{
    return m_button->isChecked() && m_button->isEnabled() && m_pane && !m_pane->isHidden();
}

int TPanelWyksiegowanHost::Height() const
{
    return m_pane ? m_pane->Tag + m_pane->ExplanationHeight() : m_height;
}

void TPanelWyksiegowanHost::Layout()
{
    const bool on = m_button->isChecked() && m_button->isEnabled();
    if (!on) {
        if (m_pane)
            m_pane->hide();
        return;
    }
    if (!ensurePane())
        return;
    m_pane->setFixedHeight(Height());
    m_pane->show();
    if (m_row != 0)
        m_pane->ShowOperations(QString::number(m_row), m_assetMode, false, false);
}

void TPanelWyksiegowanHost::ShowRow(int id, bool afterUpdate, bool force)
{
    m_row = id;
    if (m_button->isChecked() && m_button->isEnabled() && ensurePane() && !m_pane->isHidden())
        m_pane->ShowOperations(QString::number(id), m_assetMode, afterUpdate, force);
}

void TPanelWyksiegowanHost::SetGridColors(const QColor& header, const QColor& lines)
{
    m_header = header;
    m_lines = lines;
    if (m_pane)
        m_pane->SetGridColors(header, lines);
}

#include "moc_PanelWyksiegowan.cpp"

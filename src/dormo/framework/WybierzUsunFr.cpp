#include "dormo/framework/WybierzUsunFr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/PickerQuery.h"
#include "platform/base/Context.h"
#include "platform/db/Field.h"
#include "platform/vcl/Exception.h"

const QString NothingChosenText = QStringLiteral("[ Kliknij obok, aby wybrać ]");

namespace {

// A non-zero integer key, or 0.
int ChosenKeyOf(const QString& key)
{
    bool ok = false;
    const int value = key.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TFrWybierzUsun::TFrWybierzUsun(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("FrWybierzUsun"));
    resize(437, 42);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    lbOpis = new QLabel(QStringLiteral("Opis obiektu"), this);
    lbOpis->setObjectName(QStringLiteral("lbOpis"));
    lbOpis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EOpisObiektu = new QLabel(NothingChosenText, this);
    EOpisObiektu->setObjectName(QStringLiteral("EOpisObiektu"));
    EOpisObiektu->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    EOpisObiektu->setAutoFillBackground(true);
    QPalette grey = EOpisObiektu->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0)); // 14737632
    EOpisObiektu->setPalette(grey);
    BSelect = new QToolButton(this);
    BSelect->setObjectName(QStringLiteral("BSelect"));
    BSelect->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    BSelect->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BDelete = new QToolButton(this);
    BDelete->setObjectName(QStringLiteral("BDelete"));
    BDelete->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    layout->addWidget(lbOpis);
    layout->addWidget(EOpisObiektu, 1);
    layout->addWidget(BSelect);
    layout->addWidget(BDelete);
    connect(BSelect, &QToolButton::clicked, this, &TFrWybierzUsun::BSelectClick);
    connect(BDelete, &QToolButton::clicked, this, &TFrWybierzUsun::BDeleteClick);

    // The context of the moment the frame is made; a later switch does not change it.
    const TContext::TState state = Ctx ? Ctx->GetState() : TContext::Empty;
    if (state == TContext::Partner) {
        m_contextColumn = QStringLiteral("ID_UDZIALOWCA");
        m_contextId = TAktualnyUdzialowiec::ID;
    } else if (state == TContext::Company) {
        m_contextColumn = QStringLiteral("ID_FIRMY");
        m_contextId = TAktualnaFirma::ID;
    }
}

void TFrWybierzUsun::SetObjectType(int type)
{
    if (type == m_type)
        return;
    if (type == 0) {
        m_type = 0;
        m_descriptionQuery.clear();
        return;
    }
    const bInfo* info = FindBrowserInfo(type, true);
    if (!info)
        return;
    m_type = type;
    m_table = info->Tabela;
    m_keyColumn = info->Klucz;
    m_descriptionQuery = QStringLiteral(" select ") + DescriptionExpression + QStringLiteral(" OPIS from ") + m_table +
                         QStringLiteral(" with(nolock) where ") + m_keyColumn + QStringLiteral(" = ");
}

void TFrWybierzUsun::SetSelectedKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    showDescription();
    if (OnZmienionoIDObiektu)
        OnZmienionoIDObiektu(this);
}

void TFrWybierzUsun::showDescription()
{
    const int key = ChosenKeyOf(m_key);
    if (key == 0 || m_type == 0) {
        EOpisObiektu->setText(NothingChosenText);
        return;
    }
    // The key goes in as a bound integer, never as text of the statement.
    const auto query = OpenPickerQuery(m_descriptionQuery + QStringLiteral(":Klucz"), {{QStringLiteral("Klucz"), key}});
    EOpisObiektu->setText(query->Eof() ? QString() : query->FieldByName(QStringLiteral("OPIS"))->AsString());
}

void TFrWybierzUsun::SelectObject()
{
    if (m_type == 0) {
        EOpisObiektu->setText(QStringLiteral("Nie podano typu obiektu"));
        return;
    }
    const QString chosen = DataM->SelectFromBrowser(m_type, QStringLiteral("0"));
    if (ChosenKeyOf(chosen) != 0)
        SetSelectedKey(chosen);
}

void TFrWybierzUsun::BSelectClick()
{
    try {
        SelectObject();
    } catch (...) {
        HandleApplicationException(this, std::current_exception());
    }
}

void TFrWybierzUsun::BDeleteClick()
{
    SetSelectedKey(QString());
}

void TFrWybierzUsun::ShowObject(const QString& contextColumn, const QString& condition, const QVariantMap& values,
                                bool wholeQuery)
{
    if (!contextColumn.isEmpty()) {
        if (!IsPlainColumnName(contextColumn))
            throw Exception(QStringLiteral("Niepoprawna nazwa kolumny kontekstu: %1").arg(contextColumn));
        m_contextColumn = contextColumn;
    }
    QString sql = condition;
    QVariantMap bound = values;
    if (!wholeQuery) {
        if (m_type == 0)
            throw Exception(QStringLiteral("Nie podano typu obiektu"));
        sql = QStringLiteral("select ") + m_keyColumn + QStringLiteral(" from ") + m_table + QStringLiteral(" where ");
        if (m_contextColumn.isEmpty()) {
            // The empty context narrows by nothing.
            sql += QStringLiteral("1 = 1");
        } else {
            sql += m_contextColumn + QStringLiteral(" = :KontekstId");
            bound.insert(QStringLiteral("KontekstId"), m_contextId);
        }
        sql += condition;
    }
    int rows = 0;
    int first = 0;
    {
        const auto query = OpenPickerQuery(sql, bound);
        for (; !query->Eof() && rows < 2; query->Next()) {
            if (rows == 0)
                first = query->Field(0)->AsInteger();
            ++rows;
        }
    }
    SetSelectedKey(rows == 1 ? QString::number(first) : QStringLiteral("0"));
    BSelect->setEnabled(rows > 1);
    BDelete->setEnabled(rows > 1);
}

#include "moc_WybierzUsunFr.cpp"

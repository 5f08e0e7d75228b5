#include "dormo/framework/FrPoleWskazania.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "dormo/core/Application.h"
#include "dormo/core/Data.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/PickerQuery.h"
#include "platform/db/Field.h"

TFPoleWskazania::TFPoleWskazania(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("FPoleWskazania"));
    resize(375, 21);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    edTekst = new QLineEdit(this);
    edTekst->setObjectName(QStringLiteral("edTekst"));
    edTekst->setReadOnly(true);
    edTekst->setFocusPolicy(Qt::NoFocus);
    bWybierz = new QToolButton(this);
    bWybierz->setObjectName(QStringLiteral("bWybierz"));
    bWybierz->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    bWybierz->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    bUsun = new QToolButton(this);
    bUsun->setObjectName(QStringLiteral("bUsun"));
    bUsun->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    layout->addWidget(edTekst, 1);
    layout->addWidget(bWybierz);
    layout->addWidget(bUsun);
    connect(bWybierz, &QToolButton::clicked, this, &TFPoleWskazania::bWybierzClick);
    connect(bUsun, &QToolButton::clicked, this, &TFPoleWskazania::bUsunClick);
    // Entering the frame: the focus comes to one of its controls from outside it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (now && isAncestorOf(now) && !(before && isAncestorOf(before)))
            FrameEnter();
    });
    refresh();
}

TFPoleWskazania::~TFPoleWskazania()
{
    disconnect(m_focusWatch);
}

void TFPoleWskazania::Init(const QString& descriptionQuery, int browserKind, bool openOnEnter, TChangeEvent onChanged,
                           const QString& noneText, const QString& noneId)
{
    m_query = descriptionQuery;
    m_browserKind = browserKind;
    m_openOnEnter = openOnEnter;
    OnZmienionoID = std::move(onChanged);
    m_noneText = noneText;
    m_noneId = noneId;
    m_id = noneId;
    refresh();
}

void TFPoleWskazania::SetId(const QString& id)
{
    if (id == m_id)
        return;
    m_id = id;
    refresh();
    if (OnZmienionoID)
        OnZmienionoID(this);
}

QString TFPoleWskazania::GetText() const
{
    return edTekst->text();
}

void TFPoleWskazania::ClearId()
{
    SetId(m_noneId);
}

bool TFPoleWskazania::IsIdChosen() const
{
    return !m_id.isEmpty() && m_id != m_noneId;
}

void TFPoleWskazania::refresh()
{
    QPalette colours = edTekst->palette();
    auto show = [this, &colours](const QString& text, QPalette::ColorGroup group, bool clearable) {
        colours.setColor(QPalette::Text, palette().color(group, QPalette::WindowText));
        edTekst->setPalette(colours);
        edTekst->setText(text);
        bUsun->setEnabled(clearable);
    };
    if (m_id == QLatin1String("-1"))
        return;
    if (m_id.isEmpty()) {
        show(QString(), QPalette::Active, false);
        return;
    }
    if (!m_noneId.isEmpty() && m_id == m_noneId) {
        show(m_noneText, QPalette::Disabled, false);
        return;
    }
    if (m_query.isEmpty()) {
        show(QString(), QPalette::Active, false);
        return;
    }
    // The id is bound as a text value: keys of these tables may be codes ("PL") as well as numbers.
    const auto query = OpenPickerQuery(m_query + QStringLiteral(":Id"), {{QStringLiteral("Id"), m_id}});
    if (query->Eof()) {
        show(QString(), QPalette::Active, false);
        return;
    }
    m_id = query->Field(0)->AsString();
    show(query->Field(1)->AsString(), QPalette::Active, true);
}

void TFPoleWskazania::bWybierzClick()
{
    try {
        const QString chosen = DataM->SelectFromBrowser(m_browserKind, QStringLiteral("0"));
        if (!chosen.isEmpty() && chosen != QLatin1String("0"))
            SetId(chosen);
    } catch (...) {
        HandleApplicationException(this, std::current_exception());
    }
}

void TFPoleWskazania::bUsunClick()
{
    ClearId();
}

void TFPoleWskazania::FrameEnter()
{
    if (m_id == m_noneId && m_openOnEnter)
        bWybierzClick();
}

#include "moc_FrPoleWskazania.cpp"

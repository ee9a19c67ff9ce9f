/*
 * Base of the city-restriction tabs. The constructor makes the city button. viewDidLoad loads the
 * tab's interface file, takes the named table from it or makes one, sets this screen as the
 * table's data source and delegate, and fills the city lists. modifyCity runs the picker over
 * those lists, and a choice sets citySel and calls the subclass's initData. Every button from
 * makeButton is kept in m_buttons, so the destructor deletes those still alive; QPointer turns
 * null for any already deleted.
 */
#include "info/restrictions/CityRestrictionViewController.h"

#include "common/service/CityTable.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/NavigationBarInsets.h"
#include "platform/interface/InterfaceOutlets.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"

const QColor CityRestrictionViewController::ButtonBrown = QColor::fromRgbF(0.6, 0.4, 0.2, 1.0);

CityRestrictionViewController::CityRestrictionViewController(const QString &interfaceName,
                                                             const QString &tableName, const QString &title)
    : m_interfaceName(interfaceName)
    , m_tableName(tableName)
{
    setTitle(title);
    // The button is made before the view exists, titled with the default city that viewDidLoad
    // later puts in citySel.
    cityBtn = makeButton(QStringLiteral("cityBtn"), 110, CityTable::defaultCity().shortName);
    connect(cityBtn, &QAbstractButton::clicked, this, [this] { modifyCity(); });
}

CityRestrictionViewController::~CityRestrictionViewController()
{
    // The buttons live in the table's section header while one is shown; otherwise they are ours.
    for (const QPointer<Button> &button : std::as_const(m_buttons))
        delete button.data();
}

void CityRestrictionViewController::viewDidLoad()
{
    // The base is Screen, not a table controller: the table comes from the interface file or is
    // made below.
    Screen::viewDidLoad();
    // The file's widget lies in the view at the screen's size, as the tabs were drawn.
    m_interface = InterfaceOutlets::load(m_interfaceName, view());
    if (m_interface) {
        m_interface->setGeometry(view()->rect());
        m_interface->show();
        // find may give null when the file lacks the table; the branch below covers that.
        m_tableView = InterfaceOutlets::find<TableView>(m_interface, m_interfaceName, m_tableName);
    }
    if (!m_tableView) {
        // Reported already; the tab still works, with a table of its own.
        m_tableView = new TableView(TableView::Style::Plain, view());
        m_tableView->setObjectName(m_tableName);
        m_tableView->setGeometry(view()->rect());
        m_tableView->show();
    }
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // citySel starts at the default city's code, matching the button's first title.
    citySel = CityTable::defaultCity().code;
    cityName = CityTable::shortNames();
    cityNum = CityTable::codes();
}

void CityRestrictionViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // A translucent bar lies over the top of the view (also over a tab's): the section header
    // with the buttons starts below it.
    insetBelowNavigationBar(this, m_tableView);
}

Button *CityRestrictionViewController::makeButton(const QString &objectName, double x320, const QString &title)
{
    // On a screen 375 wide, x320 = 110 gives 128.9, which toRect rounds to 129; the width 117.19
    // becomes 117.
    auto *button = new Button(QRectF(scaled(x320), 0, scaled(100), scaled(25)).toRect());
    button->setObjectName(objectName);
    button->setTitle(title);
    button->setBackgroundColor(ButtonBrown);
    // Kept so the destructor can delete the buttons the table did not take.
    m_buttons.append(button);
    return button;
}

double CityRestrictionViewController::scaled(double length320)
{
    // Not rounded here; callers round with QRectF::toRect.
    return PhoneDisplay::bounds().width() * length320 / 320;
}

void CityRestrictionViewController::modifyCity()
{
    alert.show(
        cityName,
        [this](int row) {
            // Ignores a row outside the code list.
            if (row < 0 || row >= cityNum.size())
                return;
            cityBtn->setTitle(cityName.at(row));
            citySel = cityNum.at(row);
            SystemLog::write(citySel);
            // The subclass reloads the newly chosen city.
            initData();
        },
        [this] {
            cityBtn->setTitle(CityTable::defaultCity().shortName);
            citySel = CityTable::defaultCity().code;
        });
}

void CityRestrictionViewController::logAddress(const QByteArray &address)
{
    // The address bytes are read as UTF-8 for the log.
    SystemLog::write(QString::fromUtf8(address));
}

Label *CityRestrictionViewController::sectionLabel(QWidget *parent, const QString &objectName, const QRect &frame,
                                                  const QString &text)
{
    auto *label = new Label(parent);
    label->setObjectName(objectName);
    label->setGeometry(frame);
    label->setTextAlignment(Qt::AlignCenter);
    label->setNumberOfLines(10);
    label->setFontSize(12);
    label->setText(text);
    // A child added to a parent that is already shown stays hidden until show() is called.
    label->show();
    return label;
}

QWidget *CityRestrictionViewController::sectionView(const QRect &frame)
{
    // Made without a parent; the caller hands it to the table.
    auto *view = new QWidget;
    view->setGeometry(frame);
    return view;
}

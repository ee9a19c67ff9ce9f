/*
 * Detail screen for a message from the unanswered list; it only passes the base screen its time
 * label.
 */
#include "lookups/police/WhflyDetailViewController.h"

WhflyDetailViewController::WhflyDetailViewController()
    : MessageDetailViewController(QStringLiteral("询问时间:"))
{
}

/*
 * Detail screen for a message from the answered list; it only passes the base screen its time
 * label.
 */
#include "lookups/police/YhflyDetailViewController.h"

YhflyDetailViewController::YhflyDetailViewController()
    : MessageDetailViewController(QStringLiteral("回复时间:"))
{
}

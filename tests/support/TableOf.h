#pragma once

#include <functional>

class Screen;
class TableView;

// The table of a screen through its accessor, for lists of screens of different kinds.
template <typename T>
std::function<TableView *(Screen *)> tableOf(TableView *(T::*table)() const)
{
    return [table](Screen *screen) { return (static_cast<T *>(screen)->*table)(); };
}

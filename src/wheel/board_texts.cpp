/*
 * Looks up the money texts once by name and keeps references, so the elements under `root` must
 * outlive this object. The total is written through the format the board passes in, while a
 * shell::BalanceText takes care of the balance.
 */
#include "wheel/board_texts.h"

#include "wheel/wheel_elements.h"

namespace terminal::wheel {

BoardTexts::BoardTexts(display::Element &root, const Names &names, TotalFormat format,
                       const shell::Balance &balance)
    : total_(requiredElement(root, names.total)),
      win_(requiredElement(root, names.win)),
      info_(requiredElement(root, names.info)),
      format_(std::move(format)),
      balance_(balance, requiredElement(root, names.balance), [](net::Money value) { return value.toFixed2(); })
{
}

void BoardTexts::showTotal(qint64 total)
{
    total_.setText(format_(total));
}

void BoardTexts::clearMessages()
{
    info_.setText(QString());
    win_.setText(QString());
}

void BoardTexts::clearWin()
{
    win_.setText(QString());
}

}  // namespace terminal::wheel

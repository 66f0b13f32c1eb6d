#pragma once

namespace terminal::net {
class ApiReply;
}

namespace terminal::wheel {

class WheelScreen;

// The buy button: the board's stakes sent as one `bet` ticket. While a
// ticket is in flight betting is closed and a second press sends nothing.
class TicketPurchase {
public:
    static constexpr int kMinimumTotal = 2;

    explicit TicketPurchase(WheelScreen &screen);

    void enter() { inFlight_ = false; }
    void buyPressed();
    bool inFlight() const { return inFlight_; }

private:
    void send();
    void onReply(const net::ApiReply &reply);
    void onFailed();

    WheelScreen &screen_;
    bool inFlight_ = false;
};

}  // namespace terminal::wheel

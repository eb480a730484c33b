// Today's date in UTC, as the host's clock tells it. Every host can use the system clock
// (SystemCalendar, the default); tests provide a fixed day.
#pragma once

namespace sb {

struct UtcDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const UtcDate&) const = default;
};

class Calendar {
  public:
    virtual ~Calendar() = default;
    virtual UtcDate today() const = 0;
};

class SystemCalendar : public Calendar {
  public:
    UtcDate today() const override;
};

}  // namespace sb

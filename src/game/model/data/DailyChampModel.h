#pragma once
// Values shown by the HUD's daily timer: the seconds it has counted and the daily champion's time.

struct DailyChampModel {
    int time = 0;
    int secs = 110;
};

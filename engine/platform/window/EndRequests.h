#pragma once
// The signals that ask the game to end. SDL turns SIGTERM into its quit event, which comes as the
// window's close and so keeps the progress; SIGINT (Ctrl+C), SIGHUP (the terminal that started
// the game going away) and SIGQUIT (the quit key, Ctrl+\) come as the same close, through the
// message pump, whatever the starter did with SIGTERM. That close needs the main loop: a second
// SIGINT or SIGQUIT once a healthy end would have been done (a loop that no longer turns) takes
// its default action, so a stuck game still ends from its terminal (with a core for SIGQUIT); one
// sooner is a habit at the terminal, and the end goes on. A signal the starter chose to ignore
// (nohup) stays ignored. SIGPIPE is ignored: a write to a connection whose server has gone fails,
// and Xlib reports the lost display instead of the game dying unsaved.

// Call before SDL's video part starts: SDL takes SIGINT for itself when it finds it at its
// default. Taking the signals again changes nothing.
void TakeEndRequests();

// Whether one of those signals asked for the end since the last call.
bool TakeEndRequest();

// How long after the first request a second SIGINT or SIGQUIT still leaves the end to itself.
inline constexpr long long kHealthyEndMilliseconds = 3000;

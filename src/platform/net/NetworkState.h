#pragma once
// Whether the computer can reach a network, asked before downloads, sending and checks over the
// Internet: some interface is up and running and is not the loopback.

bool IsInternetConnected();

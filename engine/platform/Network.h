#pragma once
// Whether this machine could reach a network: some interface other than the
// loopback is up and has an IPv4 or IPv6 address.
namespace engine {

bool HasNetworkInterface();

}  // namespace engine

/* The test's listener on 127.0.0.1: a TCP and a UDP socket on one port,
   which it writes in PORT_FILE once both listen; a line in LOG_FILE for each
   connection and each datagram, until it is killed.

   listener PORT_FILE LOG_FILE */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: listener PORT_FILE LOG_FILE\n");
        return 2;
    }
    int tcp = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in address;
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (tcp == -1 || bind(tcp, (struct sockaddr *)&address, sizeof address) != 0 || listen(tcp, 16) != 0 ||
        getsockname(tcp, (struct sockaddr *)&address, &size) != 0) {
        perror("listener: tcp");
        return 2;
    }
    int udp = socket(AF_INET, SOCK_DGRAM, 0);
    if (udp == -1 || bind(udp, (struct sockaddr *)&address, sizeof address) != 0) {
        perror("listener: udp");
        return 2;
    }
    FILE *log = fopen(argv[2], "w");
    FILE *port = fopen(argv[1] , "w");
    if (log == NULL || port == NULL) {
        perror("listener");
        return 2;
    }
    fprintf(port, "%d\n", ntohs(address.sin_port));
    fclose(port);
    for (;;) {
        struct pollfd ready[2] = {{tcp, POLLIN, 0}, {udp, POLLIN, 0}};
        if (poll(ready, 2, -1) <= 0) {
            continue;
        }
        if (ready[0].revents != 0) {
            int connection = accept(tcp, NULL, NULL);
            fprintf(log, "tcp connection\n");
            if (connection != -1) {
                close(connection);
            }
        }
        if (ready[1].revents != 0) {
            char datagram[512];
            if (recv(udp, datagram, sizeof datagram, 0) >= 0) {
                fprintf(log, "udp datagram\n");
            }
        }
        fflush(log);
    }
}

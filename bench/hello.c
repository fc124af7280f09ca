/* The yardstick for start-up time: a C program that prints one line. */
#include <stdio.h>

int main(void) {
  fputs("hello\n", stdout);
  return 0;
}

/*
 * Assigns consumers through their record list alone, skipping self-assignment.
 */
#include "datenconsumer.h"

IDatenConsumer& IDatenConsumer::operator=(const IDatenConsumer& other)
{
    if (this != &other)
        m_Werte = other.m_Werte;
    return *this;
}

#pragma once
// The company's cars made known to the program: the list (kind 19) with its card and the card's
// dated uses (kind 155), the refusal to delete a car that records still name, and the question
// whether a company has a car (document link kind 22).

void RegisterCars();
